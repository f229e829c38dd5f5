#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"
#include "src/theme/core/Observers/F2Observers.h"

class F2NewsNetworkImageLoader;
class F2NewsProvider;
class F2NewsStory;
class F2NewsStoryLoader;
namespace platform {
class Url;
}
namespace platform::ui {
class Image;
}

// Told when a story or its picture has arrived in the loader, or a fetch failed.
class F2NewsStoryLoaderObserver {
public:
    virtual ~F2NewsStoryLoaderObserver() = default;
    virtual void newsStoryLoaderDidLoadStory(F2NewsStoryLoader& loader, const std::shared_ptr<F2NewsStory>& story) = 0;
    virtual void newsStoryLoaderDidLoadImage(F2NewsStoryLoader& loader, const std::shared_ptr<platform::ui::Image>& image,
                                             const std::string& suid) = 0;
    virtual void newsStoryLoaderDidFailForSuid(F2NewsStoryLoader& loader, const std::string& suid,
                                               const platform::Error& error) = 0;
};

// Fetches, for the large first row of a tablet list, the whole story and its first picture, and
// keeps them in memory for the life of the list screen (no limit, no expiry). Nothing is kept of
// fetches in flight or of failures: the large row asks only when it is drawn afresh (a reload or
// scrolling it into view), so a story that failed is asked for again on its next draw. Picture
// bytes that do not decode are a failure ("F2NewsStoryLoader: invalid image") and leave nothing
// in the cache.
//
// A story without pictures but with videos gets its first video's thumbnail, found through the
// video description and fetched by the network image loader (none: such a story gets no picture).
// Main thread only; answers that come after the loader is gone are dropped.
class F2NewsStoryLoader : public platform::Object {
public:
    static constexpr const char* kInvalidImageDomain = "F2NewsStoryLoader: invalid image";
    static constexpr const char* kInvalidUrlDomain = "F2NewsStoryLoader: invalid url";

    static std::shared_ptr<F2NewsStoryLoader> create(std::shared_ptr<F2NewsProvider> provider,
                                                     std::shared_ptr<F2NewsNetworkImageLoader> networkImageLoader = nullptr);
    explicit F2NewsStoryLoader(std::shared_ptr<F2NewsProvider> provider,
                               std::shared_ptr<F2NewsNetworkImageLoader> networkImageLoader = nullptr);

    void loadStoryWithSuid(const std::string& suid, bool withImage);
    void loadFirstAvailableImageForStory(const std::shared_ptr<F2NewsStory>& story);
    // The picture at the address, through the network image loader, cached under the story's suid.
    void loadVideoThumbnailFromUrl(const platform::Url& url, const std::shared_ptr<F2NewsStory>& story);
    std::shared_ptr<F2NewsStory> newsStoryForSuid(const std::string& suid) const;
    std::shared_ptr<platform::ui::Image> newsStoryImageForSuid(const std::string& suid) const;
    const std::shared_ptr<F2NewsNetworkImageLoader>& newsNetworkImageLoader() const { return m_networkImageLoader; }

    void addObserver(const std::shared_ptr<platform::Object>& observer) { m_observers.addObserver(observer); }
    void removeObserver(const platform::Object* observer) { m_observers.removeObserver(observer); }
    void notifyObserversLoadingFailedForSuid(const std::string& suid, const platform::Error& error);

private:
    void loadVideoThumbnailForStory(const std::shared_ptr<F2NewsStory>& story);
    void imageArrived(const std::string& suid, const std::shared_ptr<platform::ui::Image>& image);

    std::shared_ptr<F2NewsProvider> m_provider;
    std::shared_ptr<F2NewsNetworkImageLoader> m_networkImageLoader;
    std::map<std::string, std::shared_ptr<F2NewsStory>> m_newsStoryCache;
    std::map<std::string, std::shared_ptr<platform::ui::Image>> m_newsStoryImageCache;
    F2Observers m_observers;
};
