#pragma once

#include <string>

class F2NewsStoryStateNotifier;

// What an object showing one story hears of that story's device state. Every operation is
// optional: the defaults do nothing.
class F2NewsStoryStateNotifierObserver {
public:
    virtual ~F2NewsStoryStateNotifierObserver() = default;
    virtual void storyStateNotifierDidUpdateReadState(F2NewsStoryStateNotifier& notifier, const std::string& suid, bool read) {
        (void)notifier, (void)suid, (void)read;
    }
    virtual void storyStateNotifierDidUpdateBookmarkedState(F2NewsStoryStateNotifier& notifier, const std::string& suid,
                                                            bool bookmarked) {
        (void)notifier, (void)suid, (void)bookmarked;
    }
    virtual void storyStateNotifierDidUpdateDownloadedState(F2NewsStoryStateNotifier& notifier, const std::string& suid,
                                                            bool downloaded) {
        (void)notifier, (void)suid, (void)downloaded;
    }
};
