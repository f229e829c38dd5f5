#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Error.h"

class F2AsyncTask;
class F2NewsProvider;
struct F2NewsEncodedImage;
struct F2NewsVideoDescription;

// What the story screens and link actions fetch for a story's pictures and videos. Outcomes on
// the main thread.
class F2NewsStoryDataFetcher {
public:
    using ImageSuccess = std::function<void(const F2NewsEncodedImage& image)>;
    using VideoSuccess = std::function<void(const F2NewsVideoDescription& description)>;
    using Failure = std::function<void(const platform::Error& error)>;

    virtual ~F2NewsStoryDataFetcher() = default;
    virtual std::shared_ptr<F2AsyncTask> getImageForId(const std::string& imageId, bool force, ImageSuccess success, Failure fail) = 0;
    virtual std::shared_ptr<F2AsyncTask> getVideoDescriptionForId(const std::string& videoId, bool force, VideoSuccess success,
                                                                  Failure fail) = 0;

    // The news provider's image and video calls behind this interface.
    static std::shared_ptr<F2NewsStoryDataFetcher> withProvider(std::shared_ptr<F2NewsProvider> provider);
};
