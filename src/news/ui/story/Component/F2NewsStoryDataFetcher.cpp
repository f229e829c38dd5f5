/*
 * Adapts a shared news provider to the fetcher interface: a request goes straight to the provider,
 * and the result comes back through the caller's callbacks with the provider's extra arguments
 * dropped. With no provider, a request ends in the failure callback and a null task. The provider
 * is the only state, and the fetcher shares its ownership.
 */
#include "src/news/ui/story/Component/F2NewsStoryDataFetcher.h"

#include "src/news/Model/NewsEntities/F2NewsEncodedImage.h"
#include "src/news/Model/NewsEntities/F2NewsVideoDescription.h"
#include "src/news/Model/Provider/F2NewsProvider.h"

namespace {

class F2NewsProviderStoryDataFetcher : public F2NewsStoryDataFetcher {
public:
    explicit F2NewsProviderStoryDataFetcher(std::shared_ptr<F2NewsProvider> provider) : provider_(std::move(provider)) {}

    std::shared_ptr<F2AsyncTask> getImageForId(const std::string& imageId, bool force, ImageSuccess success, Failure fail) override {
        // Here fail runs before this method returns, so the caller must be ready for the outcome
        // before it has a task in hand.
        if (!provider_) {
            if (fail) fail(unavailable());
            return nullptr;
        }
        return provider_->getImageForId(
            imageId, force, [success](const F2NewsEncodedImage& image, bool, platform::Date) { if (success) success(image); }, fail);
    }

    std::shared_ptr<F2AsyncTask> getVideoDescriptionForId(const std::string& videoId, bool force, VideoSuccess success,
                                                          Failure fail) override {
        if (!provider_) {
            if (fail) fail(unavailable());
            return nullptr;
        }
        // Passes fail as a copy, not moved, because it is needed again below when no task comes
        // back.
        auto task = provider_->getVideoDescriptionForId(
            videoId, force,
            [success](const F2NewsVideoDescription& description, bool, platform::Date) {
                if (success) success(description);
            },
            fail);
        // No video fetcher this session: the video is not available.
        if (!task && fail) fail(unavailable());
        return task;
    }

private:
    static platform::Error unavailable() {
        return platform::Error("com.kxa.news", -1,
                               platform::Value::dictionary({{std::string(platform::Error::kLocalizedDescriptionKey),
                                                             platform::Value("This video is not available on this device")}}));
    }

    std::shared_ptr<F2NewsProvider> provider_;
};

}  // namespace

// A null provider is accepted: the result is still a usable fetcher, whose requests fail.
std::shared_ptr<F2NewsStoryDataFetcher> F2NewsStoryDataFetcher::withProvider(std::shared_ptr<F2NewsProvider> provider) {
    return std::make_shared<F2NewsProviderStoryDataFetcher>(std::move(provider));
}
