#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyValueObserving.h"
#include "src/dataservices/Request/F2Pair.h"

class NewsArticleResponse;
namespace F2::News {
class NewsImageResponse;
}  // namespace F2::News

// One page of the older chapter reader: a research story with its exhibit (image id below 1: no
// exhibit) or its markup links, and the replies loaded for it so far. "newsArticleResponseAvailable"
// and "newsImageResponseAvailable" are observable and always tell whether the matching reply is
// held. The story flag is told on every storing, the same value included; the exhibit flag on a
// change, and every storing of an exhibit reply (null included) is also told under
// "newsImageResponseSet", so a page settles on a null exhibit too. Main thread.
class QJBit : public platform::KeyValueObserving {
public:
    static constexpr const char* kStoryFlagKey = "newsArticleResponseAvailable";
    static constexpr const char* kImageFlagKey = "newsImageResponseAvailable";
    static constexpr const char* kImageSetKey = "newsImageResponseSet";

    static std::shared_ptr<QJBit> initWithStoryID(std::optional<std::string> storyID, std::int32_t imageID,
                                                  std::optional<std::string> pictureLink, std::optional<std::string> dataFunction,
                                                  F2Pair::Array links);

    const std::string& storyID() const { return storyID_; }
    std::int32_t imageID() const { return imageID_; }
    const std::string& pictureLink() const { return pictureLink_; }
    const std::string& dataFunction() const { return dataFunction_; }
    const F2Pair::Array& links() const { return links_; }
    bool hasBeenRead() const { return hasBeenRead_; }
    void setHasBeenRead(bool read) { hasBeenRead_ = read; }

    bool newsArticleResponseAvailable() const { return newsArticleResponseAvailable_; }
    void setNewsArticleResponseAvailable(bool available);
    bool newsImageResponseAvailable() const { return newsImageResponseAvailable_; }
    void setNewsImageResponseAvailable(bool available);

    std::shared_ptr<NewsArticleResponse> newsArticleResponse() const { return newsArticleResponse_; }
    void setNewsArticleResponse(std::shared_ptr<NewsArticleResponse> response);
    std::shared_ptr<F2::News::NewsImageResponse> newsImageResponse() const { return newsImageResponse_; }
    void setNewsImageResponse(std::shared_ptr<F2::News::NewsImageResponse> response);

    platform::KeyValueObservable& keyValueObservable() override { return observable_; }
    platform::Value valueForKeyPath(const std::string& keyPath) const override;

private:
    bool hasBeenRead_ = false;
    bool newsArticleResponseAvailable_ = false;
    bool newsImageResponseAvailable_ = false;
    std::int64_t imageSettings_ = 0;
    std::string storyID_;
    std::int32_t imageID_ = 0;
    std::string pictureLink_;
    std::string dataFunction_;
    F2Pair::Array links_;
    std::shared_ptr<NewsArticleResponse> newsArticleResponse_;
    std::shared_ptr<F2::News::NewsImageResponse> newsImageResponse_;
    platform::KeyValueObservable observable_;
};
