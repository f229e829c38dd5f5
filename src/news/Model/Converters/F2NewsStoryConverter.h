#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/news/news/NewsArticleRequest.h"

class F2NewsStory;
class F2NewsStoryLink;
struct F2NewsStoryWireClassAttributes;

// A story from an older story reply: suid, headline, HTML body, function links and the wire flags;
// no metadata.
class F2NewsStoryConverter {
public:
    // None for no reply.
    static std::shared_ptr<F2NewsStory> storyFromOldArticleResponse(
        const std::shared_ptr<F2::News::NewsArticleResponse>& response, const std::string& storyId);
    static F2NewsStoryWireClassAttributes storyAttributesFromAttributesStruct(
        const F2::News::NewsArticleResponse::WireClassAttributes& attributes);
    // Each link becomes a function link running its text, with its tag id.
    static std::vector<F2NewsStoryLink> storyLinksFromLinksVector(const std::vector<F2::News::NewsArticleResponse::Link>& links);
};
