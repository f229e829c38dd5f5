/*
 * Turns read and downloaded updates from the story-state notifier into header flags. Each flag is
 * stored before the observers are told, so they read the new value, and they are told even when it
 * is unchanged.
 */
#include "src/news/Model/NewsEntities/F2NewsStoryHeader.h"

#include "src/news/Model/NewsEntities/F2NewsStoryObservers.h"

void F2NewsStoryHeader::storyStateNotifierDidUpdateReadState(F2NewsStoryStateNotifier&, const std::string&, bool read) {
    isRead_ = read;
    observers_.performSelector(&F2NewsStoryHeaderObserver::storyHeaderDidUpdate, static_cast<F2NewsStoryHeaderProtocol&>(*this));
}

void F2NewsStoryHeader::storyStateNotifierDidUpdateDownloadedState(F2NewsStoryStateNotifier&, const std::string&,
                                                                   bool downloaded) {
    isDownloaded_ = downloaded;
    observers_.performSelector(&F2NewsStoryHeaderObserver::storyHeaderDidUpdate, static_cast<F2NewsStoryHeaderProtocol&>(*this));
}
