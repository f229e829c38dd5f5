#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"

class F2AsyncTask;
class F2NewsTransactionManagerRequester;
struct F2NewsEncodedImage;

namespace F2::News {
class NewsImageResponse;
}

// Fetches one story image through the image transaction and hands it over as an encoded image,
// with the reply's update time and whether it came from the cache; outcomes on the main thread.
class F2NewsImageFetcher : public std::enable_shared_from_this<F2NewsImageFetcher> {
public:
    using Success = std::function<void(const F2NewsEncodedImage& image, bool fromCache, platform::Date date)>;
    using Failure = std::function<void(const platform::Error& error)>;

    static std::shared_ptr<F2NewsImageFetcher> create(std::shared_ptr<F2NewsTransactionManagerRequester> requester);
    explicit F2NewsImageFetcher(std::shared_ptr<F2NewsTransactionManagerRequester> requester);

    std::shared_ptr<F2AsyncTask> fetchImageWithImageId(const std::string& imageId, bool force, Success success, Failure fail);

    static F2NewsEncodedImage newsImageFromImageResponse(const F2::News::NewsImageResponse& response,
                                                         const std::string& imageId);
    static std::string base64EncodedImageWithBytes(const unsigned char* bytes, std::size_t length);

private:
    const std::shared_ptr<F2NewsTransactionManagerRequester> transactionManagerRequester_;
};
