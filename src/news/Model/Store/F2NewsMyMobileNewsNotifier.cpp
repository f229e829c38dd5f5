#include "src/news/Model/Store/F2NewsMyMobileNewsNotifier.h"

#include "src/news/Model/Store/F2NewsMyMobileNewsNotifierObserver.h"

void F2NewsMyMobileNewsNotifier::notifyObserversOfAddingRecord(const F2NewsMyMobileNewsStoreRecord& record) {
    m_observers.performSelector(&F2NewsMyMobileNewsNotifierObserver::myMobileNewsNotifierDidAddMyMobileNewsRecord, *this, record);
}

void F2NewsMyMobileNewsNotifier::notifyObserversOfRemovingRecord(const F2NewsMyMobileNewsStoreRecord& record) {
    m_observers.performSelector(&F2NewsMyMobileNewsNotifierObserver::myMobileNewsNotifierDidRemoveMyMobileNewsRecord, *this,
                                record);
}

void F2NewsMyMobileNewsNotifier::notifyObserversOfMovingRecordFromIndex(std::size_t from, std::size_t to) {
    m_observers.performSelector(&F2NewsMyMobileNewsNotifierObserver::myMobileNewsNotifierDidMoveRecordFromIndex, *this, from, to);
}
