/*
 * Applies story-state notifications to the header. Each callback stores the new flag before it
 * tells the observers, so an observer that reads the header back sees the new value; observers are
 * told even when the value is unchanged.
 */
#include "src/news/Model/Converters/F2ResearchStoryHeader.h"

#include "src/news/Model/NewsEntities/F2NewsStoryObservers.h"

void F2ResearchStoryHeader::storyStateNotifierDidUpdateReadState(F2NewsStoryStateNotifier&, const std::string&, bool read) {
    isRead_ = read;
    observers_.performSelector(&F2NewsStoryHeaderObserver::storyHeaderDidUpdate, static_cast<F2NewsStoryHeaderProtocol&>(*this));
}

void F2ResearchStoryHeader::storyStateNotifierDidUpdateDownloadedState(F2NewsStoryStateNotifier&, const std::string&,
                                                                       bool downloaded) {
    isDownloaded_ = downloaded;
    observers_.performSelector(&F2NewsStoryHeaderObserver::storyHeaderDidUpdate, static_cast<F2NewsStoryHeaderProtocol&>(*this));
}
