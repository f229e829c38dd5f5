#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"
#include "src/theme/core/Observers/F2Observers.h"

class F2NewsNetworkImageLoader;
class F2NewsProvider;
class F2NewsStory;
class F2NewsStoryLoader;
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
// keeps them in memory for the life of the list screen (no limit, no expiry). One fetch per story
// at a time; after a failure the story is not asked for again for 60 seconds, so a row that is
// redrawn does not hammer the service. Picture bytes that do not decode are a failure
// ("F2NewsStoryLoader: invalid image") and leave nothing in the cache.
//
// A story without pictures but with videos gets its first video's thumbnail, found through the
// video description and fetched by the network image loader (none: such a story gets no picture).
// Main thread only; answers that come after the loader is gone are dropped.
class F2NewsStoryLoader : public platform::Object {
public:
    static constexpr double kRetryAfterFailure = 60.0;
    static constexpr const char* kInvalidImageDomain = "F2NewsStoryLoader: invalid image";
    static constexpr const char* kInvalidUrlDomain = "F2NewsStoryLoader: invalid url";

    static std::shared_ptr<F2NewsStoryLoader> create(std::shared_ptr<F2NewsProvider> provider,
                                                     std::shared_ptr<F2NewsNetworkImageLoader> networkImageLoader = nullptr);
    explicit F2NewsStoryLoader(std::shared_ptr<F2NewsProvider> provider,
                               std::shared_ptr<F2NewsNetworkImageLoader> networkImageLoader = nullptr);

    void loadStoryWithSuid(const std::string& suid, bool withImage);
    void loadFirstAvailableImageForStory(const std::shared_ptr<F2NewsStory>& story);
    std::shared_ptr<F2NewsStory> newsStoryForSuid(const std::string& suid) const;
    std::shared_ptr<platform::ui::Image> newsStoryImageForSuid(const std::string& suid) const;
    // Whether a fetch of the story (or its picture) is under way.
    bool isLoading(const std::string& suid) const;

    void addObserver(const std::shared_ptr<platform::Object>& observer) { m_observers.addObserver(observer); }
    void removeObserver(const platform::Object* observer) { m_observers.removeObserver(observer); }
    void notifyObserversLoadingFailedForSuid(const std::string& suid, const platform::Error& error);

private:
    void failed(const std::string& suid, const platform::Error& error);
    void loadVideoThumbnailForStory(const std::shared_ptr<F2NewsStory>& story);
    void loadImageFromUrl(const std::string& suid, const std::string& url);
    void imageArrived(const std::string& suid, const std::shared_ptr<platform::ui::Image>& image);

    std::shared_ptr<F2NewsProvider> m_provider;
    std::shared_ptr<F2NewsNetworkImageLoader> m_networkImageLoader;
    std::map<std::string, std::shared_ptr<F2NewsStory>> m_newsStoryCache;
    std::map<std::string, std::shared_ptr<platform::ui::Image>> m_newsStoryImageCache;
    // Story ids with a fetch in flight, and when each failed last.
    std::map<std::string, bool> m_inFlight;
    std::map<std::string, platform::Date> m_failedAt;
    F2Observers m_observers;
};
