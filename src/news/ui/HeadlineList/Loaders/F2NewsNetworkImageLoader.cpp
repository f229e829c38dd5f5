/*
 * Fetches bytes through the URL requester and decodes them into a picture, so that success is
 * called with a decoded image and both request errors and undecodable data end in fail.
 */
#include "src/news/ui/HeadlineList/Loaders/F2NewsNetworkImageLoader.h"

#include "platform/ui/Image.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/news/Model/Requester/F2NewsURLRequester.h"

std::shared_ptr<F2NewsNetworkImageLoader> F2NewsNetworkImageLoader::create(std::shared_ptr<F2NewsURLRequester> urlRequester) {
    return std::make_shared<F2NewsNetworkImageLoader>(std::move(urlRequester));
}

std::shared_ptr<F2AsyncTask> F2NewsNetworkImageLoader::loadImageFromUrl(const std::string& url, Success success, Failure fail) {
    if (!m_urlRequester) return nullptr;
    // The lambdas hold copies of the two callbacks and nothing of this loader, so they stay valid
    // if it is destroyed before the answer.
    return m_urlRequester->execute(
        url, false,
        [success, fail](const platform::Data& data) {
            // Decoding checks the pixel count first and gives none for damaged or foreign bytes.
            auto image = platform::ui::Image::fromData(data);
            if (!image) {
                if (fail) fail(platform::Error(kNotAnImageDomain, 0));
                return;
            }
            if (success) success(image);
        },
        [fail](const platform::Error& error) {
            if (fail) fail(error);
        });
}
