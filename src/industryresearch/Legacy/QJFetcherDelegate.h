#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class F2QJChapter;
class NewsArticleResponse;
namespace F2::News {
class NewsImageResponse;
}  // namespace F2::News

// What the older reader's fetcher tells its user, always later on the main queue. Every call is
// optional; a delegate without the exhibit's success call says so with `handlesNewsImageResponse`
// and then hears of every exhibit as a failure.
class QJFetcherDelegate {
public:
    virtual ~QJFetcherDelegate() = default;
    virtual void chapterForStoryIDReady(const std::shared_ptr<F2QJChapter>& chapter, const std::optional<std::string>& storyID) {
        (void)chapter, (void)storyID;
    }
    virtual void newsArticleResponseForStoryIDReady(const std::shared_ptr<NewsArticleResponse>& response, const std::string& storyID) {
        (void)response, (void)storyID;
    }
    virtual bool handlesNewsImageResponse() const { return true; }
    // A null response for a bit without exhibit.
    virtual void newsImageResponseForImageIDReady(const std::shared_ptr<F2::News::NewsImageResponse>& response, std::int32_t imageID) {
        (void)response, (void)imageID;
    }
    virtual void newsImageDownloadDidFailForImageID(std::int32_t imageID) { (void)imageID; }
    virtual void requestDidFailWithConnectionErrorForStoryId(const std::optional<std::string>& storyID) { (void)storyID; }
};
