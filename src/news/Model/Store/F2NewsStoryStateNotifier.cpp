#include "src/news/Model/Store/F2NewsStoryStateNotifier.h"

#include "src/news/Model/Store/F2NewsStoryStateNotifierObserver.h"

void F2NewsStoryStateNotifier::addObserver(const std::shared_ptr<platform::Object>& observer, const std::string& suid) {
    observers_.addObserver(observer, suid);
}

void F2NewsStoryStateNotifier::removeObserver(const platform::Object* observer, const std::string& suid) {
    observers_.removeObserver(observer, suid);
}

void F2NewsStoryStateNotifier::removeObserver(const platform::Object* observer) { observers_.removeObserver(observer); }

void F2NewsStoryStateNotifier::notifyObserversOfReadStatusChange(const std::string& suid, bool read) {
    observers_.performSelector(suid, &F2NewsStoryStateNotifierObserver::storyStateNotifierDidUpdateReadState, *this, suid, read);
}

void F2NewsStoryStateNotifier::notifyObserversOfBookmarkedStatusChange(const std::string& suid, bool bookmarked) {
    observers_.performSelector(suid, &F2NewsStoryStateNotifierObserver::storyStateNotifierDidUpdateBookmarkedState, *this,
                               suid, bookmarked);
}

void F2NewsStoryStateNotifier::notifyObserversOfDownloadedStatusChange(const std::string& suid, bool downloaded) {
    observers_.performSelector(suid, &F2NewsStoryStateNotifierObserver::storyStateNotifierDidUpdateDownloadedState, *this,
                               suid, downloaded);
}
