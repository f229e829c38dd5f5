/*
 * Sends an image request through the transaction requester and turns the reply into an image that
 * holds both the raw bytes and their Base64 text. The conversion runs on whichever thread the
 * reply arrives on; just the finished result or the error is passed to the main queue. A reply of
 * another type ends as a failure.
 */
#include "src/news/Model/Fetcher/F2NewsImageFetcher.h"

#include "platform/dispatch/Queue.h"
#include "src/foundation/kxcpplib/Base64.h"
#include "src/news/Model/NewsEntities/F2NewsEncodedImage.h"
#include "src/news/Model/Requester/F2NewsTransactionManagerRequester.h"
#include "src/news/news/NewsImageRequest.h"
#include "src/transport/appframe/TransactionResult.h"

namespace {

// Work already on the main queue runs at once instead of being queued, so a reply delivered there
// calls the caller's block before the reply handler returns.
void imageFetcherOnMain(std::function<void()> work) {
    auto main = platform::dispatch::Queue::main();
    if (main->isCurrent()) work();
    else main->async(std::move(work));
}

}  // namespace

std::shared_ptr<F2NewsImageFetcher> F2NewsImageFetcher::create(std::shared_ptr<F2NewsTransactionManagerRequester> requester) {
    return std::make_shared<F2NewsImageFetcher>(std::move(requester));
}

F2NewsImageFetcher::F2NewsImageFetcher(std::shared_ptr<F2NewsTransactionManagerRequester> requester)
    : transactionManagerRequester_(std::move(requester)) {}

std::string F2NewsImageFetcher::base64EncodedImageWithBytes(const unsigned char* bytes, std::size_t length) {
    return Kestrolan::Base64::encode(bytes, length);
}

F2NewsEncodedImage F2NewsImageFetcher::newsImageFromImageResponse(const F2::News::NewsImageResponse& response,
                                                                  const std::string& imageId) {
    F2NewsEncodedImage image;
    image.imageId = imageId;
    image.name = response.imageName();
    image.encodedImageData = base64EncodedImageWithBytes(response.getBytes(), response.getLength());
    // Copies the bytes out, so the image stays valid once the response is released.
    image.rawData.assign(response.getBytes(), response.getBytes() + response.getLength());
    image.caption = response.caption();
    return image;
}

std::shared_ptr<F2AsyncTask> F2NewsImageFetcher::fetchImageWithImageId(const std::string& imageId, bool force,
                                                                       Success success, Failure fail) {
    auto request = F2::News::NewsImageRequest::createImageRequest(imageId);
    // The handlers capture the id and the blocks but not the fetcher; the converters are static,
    // so a reply can still be handled after the fetcher is gone.
    return transactionManagerRequester_->execute(
        request, force,
        [imageId, success, fail](const std::shared_ptr<Response>& response, const std::shared_ptr<TransactionResult>&,
                                 bool fromCache) {
            auto imageResponse = std::dynamic_pointer_cast<F2::News::NewsImageResponse>(response);
            // The cast gives null both for no response and for one of another type; either way the
            // caller gets code 3 in the requester's error domain.
            if (!imageResponse) {
                imageFetcherOnMain([fail] {
                    if (fail) fail(platform::Error(F2NewsTransactionManagerRequester::kErrorDomain, 3));
                });
                return;
            }
            auto image = newsImageFromImageResponse(*imageResponse, imageId);
            const platform::Date date{static_cast<double>(imageResponse->getUpdateTime())};
            // The image and date are captured by value because this block may run after the
            // handler has returned and the response is gone.
            imageFetcherOnMain([success, image = std::move(image), fromCache, date] {
                if (success) success(image, fromCache, date);
            });
        },
        [fail](const platform::Error& error) {
            imageFetcherOnMain([fail, error] {
                if (fail) fail(error);
            });
        });
}
