#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "src/news/Model/NewsEntities/F2NewsStoryAttachment.h"
#include "src/news/Model/NewsEntities/F2NewsStoryImage.h"
#include "src/news/Model/NewsEntities/F2NewsStoryLink.h"
#include "src/news/Model/NewsEntities/F2NewsStoryObservers.h"
#include "src/news/Model/NewsEntities/F2NewsStoryVideo.h"
#include "src/news/Model/NewsEntities/F2NewsStoryWireClassAttributes.h"
#include "src/theme/core/Observers/F2Observers.h"

class F2NewsStoryMetadata;

// A news story as delivered once; only its metadata's bookmark flag changes afterwards, and the
// story tells its observers (F2NewsStoryObserver) when it does. Built on a background thread,
// then used on the main thread.
class F2NewsStory : public platform::Object, public F2NewsStoryMetadataObserver {
public:
    static std::shared_ptr<F2NewsStory> create() { return std::shared_ptr<F2NewsStory>(new F2NewsStory()); }

    std::string suid;
    std::uint32_t wireId = 0;
    std::string url;
    std::string wireMnemonic;
    std::string headline;
    std::string body;       // HTML
    std::string plainBody;  // plain text as the server sent it
    std::vector<F2NewsStoryImage> images;
    std::vector<F2NewsStoryLink> links;
    std::vector<F2NewsStoryAttachment> attachments;
    std::vector<F2NewsStoryVideo> videos;
    F2NewsStoryWireClassAttributes wireClassAttributes;

    const std::shared_ptr<F2NewsStoryMetadata>& metadata() const { return metadata_; }
    // Moves the story's registration from the old metadata to the new one; the same object again
    // changes nothing.
    void setMetadata(const std::shared_ptr<F2NewsStoryMetadata>& metadata);

    void addObserver(const std::shared_ptr<platform::Object>& observer) { observers_.addObserver(observer); }
    void removeObserver(const platform::Object* observer) { observers_.removeObserver(observer); }

    // The plain text of the story sections of `body`; none when they hold no text.
    std::optional<std::string> bodyContent() const;

    void storyMetadataDidChange(F2NewsStoryMetadata& metadata) override;

private:
    F2NewsStory() = default;
    std::shared_ptr<F2NewsStoryMetadata> metadata_;
    F2Observers observers_;
};
