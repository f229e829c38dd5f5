/*
 * Turns an older story reply into the app's story object. storyFromOldArticleResponse drives the
 * conversion and hands the links and wire flags to two helpers that depend on nothing but their
 * arguments, so either can be used alone. The result shares no state with the converter.
 */
#include "src/news/Model/Converters/F2NewsStoryConverter.h"

#include "src/news/Model/NewsEntities/F2NewsStory.h"

std::shared_ptr<F2NewsStory> F2NewsStoryConverter::storyFromOldArticleResponse(
    const std::shared_ptr<F2::News::NewsArticleResponse>& response, const std::string& storyId) {
    if (!response) return nullptr;
    auto story = F2NewsStory::create();
    // The id is the caller's, not one read from the reply.
    story->suid = storyId;
    story->headline = response->headline;
    story->body = response->articleAsHtml();
    story->links = storyLinksFromLinksVector(response->links);
    story->wireClassAttributes = storyAttributesFromAttributesStruct(response->wireClassAttributes);
    return story;
}

F2NewsStoryWireClassAttributes F2NewsStoryConverter::storyAttributesFromAttributesStruct(
    const F2::News::NewsArticleResponse::WireClassAttributes& attributes) {
    // Copied flag by flag, so a flag added to the reply's struct reaches the story only when a
    // line is added here.
    F2NewsStoryWireClassAttributes result;
    result.isContentTransferable = attributes.isContentTransferable;
    result.isClickableHeadline = attributes.isClickableHeadline;
    result.isServeFromWeb = attributes.isServeFromWeb;
    return result;
}

std::vector<F2NewsStoryLink> F2NewsStoryConverter::storyLinksFromLinksVector(
    const std::vector<F2::News::NewsArticleResponse::Link>& links) {
    std::vector<F2NewsStoryLink> result;
    result.reserve(links.size());
    for (const auto& link : links) {
        F2NewsStoryLink converted;
        converted.makeFunctionLink(link.text);
        converted.tagId = link.tagId;
        result.push_back(std::move(converted));
    }
    return result;
}
