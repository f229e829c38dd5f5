/*
 * Passes a metadata change on to the story's observers and derives plain text from the HTML body.
 */
#include "src/news/Model/NewsEntities/F2NewsStory.h"

#include "src/news/Model/NewsEntities/F2NewsStoryMetadata.h"
#include "src/news/Utils/F2NewsHTMLToTextConverter.h"

void F2NewsStory::setMetadata(const std::shared_ptr<F2NewsStoryMetadata>& metadata) {
    if (metadata == metadata_) return;
    if (metadata_) metadata_->removeObserver(this);
    metadata_ = metadata;
    // `shared_from_this` needs a story already owned by a shared_ptr, which `create` provides.
    if (metadata_) metadata_->addObserver(shared_from_this());
}

std::optional<std::string> F2NewsStory::bodyContent() const { return F2NewsHTMLToTextConverter().textFromHTML(body); }

void F2NewsStory::storyMetadataDidChange(F2NewsStoryMetadata&) {
    observers_.performSelector(&F2NewsStoryObserver::storyDidChange, *this);
}
