/*
 * Loads stories and one picture for each through the provider, caches both by suid and tells the
 * observers. A story request can lead on to a picture request, which takes the story's first image
 * or, when it has none, goes by way of the first video's description to a thumbnail address and
 * the network image loader. Both picture routes end in imageArrived, and failures end in
 * notifyObserversLoadingFailedForSuid. The callbacks hold the loader weakly, so a pending request
 * does not prolong its life.
 */
#include "src/news/ui/HeadlineList/Loaders/F2NewsStoryLoader.h"

#include "platform/foundation/Url.h"
#include "platform/ui/Image.h"
#include "src/news/Model/NewsEntities/F2NewsVideoDescription.h"
#include "src/news/ui/HeadlineList/Loaders/F2NewsNetworkImageLoader.h"
#include "src/news/Model/NewsEntities/F2NewsEncodedImage.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/ui/Model/F2NewsEncodedImageAdditions.h"

std::shared_ptr<F2NewsStoryLoader> F2NewsStoryLoader::create(std::shared_ptr<F2NewsProvider> provider,
                                                             std::shared_ptr<F2NewsNetworkImageLoader> networkImageLoader) {
    return std::make_shared<F2NewsStoryLoader>(std::move(provider), std::move(networkImageLoader));
}

F2NewsStoryLoader::F2NewsStoryLoader(std::shared_ptr<F2NewsProvider> provider, std::shared_ptr<F2NewsNetworkImageLoader> networkImageLoader)
    : m_provider(std::move(provider)), m_networkImageLoader(std::move(networkImageLoader)) {}

void F2NewsStoryLoader::loadStoryWithSuid(const std::string& suid, bool withImage) {
    // A cached story ends the call without telling the observers, so a caller has to look in
    // newsStoryForSuid first instead of waiting for a notification.
    if (m_newsStoryCache.count(suid) || !m_provider) return;
    // shared_from_this needs a loader that is already owned by a shared_ptr, which create
    // provides; a loader on the stack could not make this call.
    std::weak_ptr<F2NewsStoryLoader> weak = std::static_pointer_cast<F2NewsStoryLoader>(shared_from_this());
    m_provider->getStoryForSuid(
        suid, false,
        [weak, suid, withImage](const std::shared_ptr<F2NewsStory>& story, bool, platform::Date) {
            // The locked pointer also keeps the loader alive to the end of the callback, even if
            // an observer lets go of the last other reference while being told.
            auto self = weak.lock();
            if (!self) return;
            // An answer without a story counts as a failure and is not cached, so the next call
            // for the same suid asks the provider again.
            if (!story) {
                self->notifyObserversLoadingFailedForSuid(suid, platform::Error("F2NewsStoryLoader: no story", 0));
                return;
            }
            // Cached before the observers are told, so that one calling newsStoryForSuid from its
            // callback finds the story.
            self->m_newsStoryCache[suid] = story;
            self->m_observers.performSelector(&F2NewsStoryLoaderObserver::newsStoryLoaderDidLoadStory, *self, story);
            // Started after the story notification, so for this request observers hear of the
            // story before its picture.
            if (withImage) self->loadFirstAvailableImageForStory(story);
        },
        [weak, suid](const platform::Error& error) {
            auto self = weak.lock();
            if (!self) return;
            self->notifyObserversLoadingFailedForSuid(suid, error);
        });
}

void F2NewsStoryLoader::loadFirstAvailableImageForStory(const std::shared_ptr<F2NewsStory>& story) {
    if (!story || !m_provider) return;
    if (story->images.empty()) {
        loadVideoThumbnailForStory(story);
        return;
    }
    const std::string suid = story->suid;
    std::weak_ptr<F2NewsStoryLoader> weak = std::static_pointer_cast<F2NewsStoryLoader>(shared_from_this());
    // Just the front image is requested. For a story with images A and B, a failure of A is
    // reported as it is; neither B nor a video is tried afterwards.
    m_provider->getImageForId(
        story->images.front().imageId, false,
        [weak, suid](const F2NewsEncodedImage& encoded, bool, platform::Date) {
            auto self = weak.lock();
            if (!self) return;
            auto image = F2NewsEncodedImageImage(encoded);
            if (!image) {
                self->notifyObserversLoadingFailedForSuid(suid, platform::Error(kInvalidImageDomain, 0));
                return;
            }
            self->imageArrived(suid, image);
        },
        [weak, suid](const platform::Error& error) {
            auto self = weak.lock();
            if (!self) return;
            self->notifyObserversLoadingFailedForSuid(suid, error);
        });
}

std::shared_ptr<F2NewsStory> F2NewsStoryLoader::newsStoryForSuid(const std::string& suid) const {
    auto it = m_newsStoryCache.find(suid);
    return it == m_newsStoryCache.end() ? nullptr : it->second;
}

std::shared_ptr<platform::ui::Image> F2NewsStoryLoader::newsStoryImageForSuid(const std::string& suid) const {
    auto it = m_newsStoryImageCache.find(suid);
    return it == m_newsStoryImageCache.end() ? nullptr : it->second;
}

void F2NewsStoryLoader::notifyObserversLoadingFailedForSuid(const std::string& suid, const platform::Error& error) {
    m_observers.performSelector(&F2NewsStoryLoaderObserver::newsStoryLoaderDidFailForSuid, *this, suid, error);
}

void F2NewsStoryLoader::imageArrived(const std::string& suid, const std::shared_ptr<platform::ui::Image>& image) {
    // Stored before the notification for the same reason as the story. A later picture for the
    // same suid replaces the earlier one.
    m_newsStoryImageCache[suid] = image;
    m_observers.performSelector(&F2NewsStoryLoaderObserver::newsStoryLoaderDidLoadImage, *this, image, suid);
}

void F2NewsStoryLoader::loadVideoThumbnailForStory(const std::shared_ptr<F2NewsStory>& story) {
    // Uses story and m_provider without testing them, because loadFirstAvailableImageForStory has
    // turned away null for both. A new caller must do the same. With no video or no image loader
    // it ends silently, without a failure notification.
    if (story->videos.empty() || !m_networkImageLoader) return;
    const std::string suid = story->suid;
    std::weak_ptr<F2NewsStoryLoader> weak = std::static_pointer_cast<F2NewsStoryLoader>(shared_from_this());
    m_provider->getVideoDescriptionForId(
        story->videos.front().attachmentId, false,
        [weak, story](const F2NewsVideoDescription& description, bool, platform::Date) {
            auto self = weak.lock();
            if (!self) return;
            const std::string url = description.thumbnailDescription ? description.thumbnailDescription->url : std::string();
            const auto parsed = platform::Url::parse(url);
            // Only a web address is fetched: the thumbnail address comes from outside.
            if (!parsed || (parsed->scheme() != "http" && parsed->scheme() != "https") || parsed->host().empty()) {
                // An ftp address, or an https one without a host, ends here. The error carries
                // kInvalidUrlDomain, which lets observers tell it from a failed request.
                self->notifyObserversLoadingFailedForSuid(story->suid, platform::Error(kInvalidUrlDomain, 0));
                return;
            }
            self->loadVideoThumbnailFromUrl(*parsed, story);
        },
        [weak, suid](const platform::Error& error) {
            auto self = weak.lock();
            if (!self) return;
            self->notifyObserversLoadingFailedForSuid(suid, error);
        });
}

void F2NewsStoryLoader::loadVideoThumbnailFromUrl(const platform::Url& url, const std::shared_ptr<F2NewsStory>& story) {
    if (!story || !m_networkImageLoader) return;
    // The suid is copied out because the answer needs nothing else of the story, so the callbacks
    // need not hold it.
    const std::string suid = story->suid;
    std::weak_ptr<F2NewsStoryLoader> weak = std::static_pointer_cast<F2NewsStoryLoader>(shared_from_this());
    m_networkImageLoader->loadImageFromUrl(
        url.string(),
        [weak, suid](const std::shared_ptr<platform::ui::Image>& image) {
            auto self = weak.lock();
            if (!self) return;
            self->imageArrived(suid, image);
        },
        [weak, suid](const platform::Error& error) {
            auto self = weak.lock();
            if (!self) return;
            self->notifyObserversLoadingFailedForSuid(suid, error);
        });
}
