#pragma once

#include <cstddef>

class F2NewsMyMobileNewsNotifier;
class F2NewsMyMobileNewsStoreRecord;

// What the De Ruzaru Ruzi screens hear of changes to the page. Every operation is optional.
class F2NewsMyMobileNewsNotifierObserver {
public:
    virtual ~F2NewsMyMobileNewsNotifierObserver() = default;
    virtual void myMobileNewsNotifierDidAddMyMobileNewsRecord(F2NewsMyMobileNewsNotifier&, const F2NewsMyMobileNewsStoreRecord&) {}
    virtual void myMobileNewsNotifierDidRemoveMyMobileNewsRecord(F2NewsMyMobileNewsNotifier&,
                                                                 const F2NewsMyMobileNewsStoreRecord&) {}
    virtual void myMobileNewsNotifierDidMoveRecordFromIndex(F2NewsMyMobileNewsNotifier&, std::size_t from, std::size_t to) {
        (void)from, (void)to;
    }
};
