// Fuzz target for the story service's reply: the bytes are read as JSON and, when they form an
// object, turned into a story. The story must carry the requested suid, keep only document (0) and
// company-filing (4) attachments (the latter with a "CF_" id and their fixed description), and its
// HTML text must be the same on a second read.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/foundation/JsonSerialization.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/NewsEntities/F2NewsStoryMetadata.h"
#include "src/news/Model/Requester/F2NewsStoryRequester.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto reply = platform::JsonSerialization::tryParse(text);
    if (!reply || !reply->isDictionary()) return 0;
    const auto story = F2NewsStoryRequester::newsStoryFromResponseDictionary(*reply, "FUZZ");
    if (!story || story->suid != "FUZZ" || !story->metadata()) std::abort();
    for (const auto& attachment : story->attachments) {
        if (attachment.type == 4) {
            if (attachment.attachmentId.rfind("CF_", 0) != 0) std::abort();
            if (attachment.attachmentDescription != "Company Filings Document") std::abort();
        } else if (attachment.type != 0) {
            std::abort();
        }
    }
    for (const auto& link : story->links) {
        if (link.contentType.empty() && link.content.isNull()) std::abort();
        (void)link.videoLinkAsString();
        (void)link.peopleLinkAsString();
    }
    if (story->bodyContent() != story->bodyContent()) std::abort();
    (void)story->metadata()->publicationDateString();
    return 0;
}
