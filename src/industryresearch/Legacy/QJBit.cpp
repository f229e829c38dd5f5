/*
 * Holds one reader page's identity and the replies loaded for it, and tells observers as they
 * arrive. Storing a reply goes through its availability setter, which updates the flag and then
 * notifies, while valueForKeyPath() gives observers the current value of the same keys.
 */
#include "src/industryresearch/Legacy/QJBit.h"

#include "src/news/news/NewsArticleRequest.h"
#include "src/news/news/NewsImageRequest.h"

std::shared_ptr<QJBit> QJBit::initWithStoryID(std::optional<std::string> storyID, std::int32_t imageID,
                                              std::optional<std::string> pictureLink, std::optional<std::string> dataFunction,
                                              F2Pair::Array links) {
    // Absent texts become empty ones here, so the getters can't tell a missing story id from an
    // empty one.
    auto bit = std::make_shared<QJBit>();
    bit->storyID_ = storyID.value_or("");
    bit->imageID_ = imageID;
    bit->pictureLink_ = pictureLink.value_or("");
    bit->dataFunction_ = dataFunction.value_or("");
    bit->links_ = std::move(links);
    return bit;
}

void QJBit::setNewsArticleResponseAvailable(bool available) {
    const bool old = newsArticleResponseAvailable_;
    newsArticleResponseAvailable_ = available;
    // Told on every storing: a second story reply over a held one is news to the page showing it.
    observable_.didSetValueForKey(kStoryFlagKey, platform::Value(old), platform::Value(available));
}

void QJBit::setNewsImageResponseAvailable(bool available) {
    const bool old = newsImageResponseAvailable_;
    newsImageResponseAvailable_ = available;
    observable_.didChangeValueForKey(kImageFlagKey, platform::Value(old), platform::Value(available));
    // The counter grows on each call, so its old and new values always differ. Storing null on a
    // fresh bit leaves the flag at false -> false, but the counter goes 0 -> 1 and the observer
    // still hears of it.
    const auto before = imageSettings_++;
    observable_.didChangeValueForKey(kImageSetKey, platform::Value(before), platform::Value(imageSettings_));
}

void QJBit::setNewsArticleResponse(std::shared_ptr<NewsArticleResponse> response) {
    // The reply is put in place before the flag is told: an observer that reacts by reading
    // newsArticleResponse() must find the new one. The exhibit setter below keeps the same order.
    newsArticleResponse_ = std::move(response);
    setNewsArticleResponseAvailable(newsArticleResponse_ != nullptr);
}

void QJBit::setNewsImageResponse(std::shared_ptr<F2::News::NewsImageResponse> response) {
    newsImageResponse_ = std::move(response);
    setNewsImageResponseAvailable(newsImageResponse_ != nullptr);
}

platform::Value QJBit::valueForKeyPath(const std::string& keyPath) const {
    if (keyPath == kStoryFlagKey) return platform::Value(newsArticleResponseAvailable_);
    if (keyPath == kImageFlagKey) return platform::Value(newsImageResponseAvailable_);
    if (keyPath == kImageSetKey) return platform::Value(imageSettings_);
    // An unknown key gives an empty value.
    return {};
}
