/*
 * Formats a story's time for display and passes bookmark updates on to the metadata's observers.
 */
#include "src/news/Model/NewsEntities/F2NewsStoryMetadata.h"

#include "platform/text/DateFormatter.h"
#include "src/news/Model/NewsEntities/F2NewsStoryObservers.h"

std::optional<std::string> F2NewsStoryMetadata::publicationDateString() const {
    if (!timestamp) return std::nullopt;
    auto formatter = platform::text::DateFormatter::create();
    // "hh" with "a" is the 12-hour clock: 15:05 shows as 03:05 with the afternoon marker.
    formatter->setDateFormat("EEEE, MMMM dd, yyyy hh:mm a");
    return formatter->string(*timestamp);
}

void F2NewsStoryMetadata::storyStateNotifierDidUpdateBookmarkedState(F2NewsStoryStateNotifier&, const std::string&,
                                                                     bool bookmarked) {
    // Stored first, so observers read the new flag.
    isBookmarked = bookmarked;
    observers_.performSelector(&F2NewsStoryMetadataObserver::storyMetadataDidChange, *this);
}
