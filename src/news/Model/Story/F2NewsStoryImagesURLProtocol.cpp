/*
 * Claims picture addresses on the configured host, takes the last path component as an image id
 * and fetches that image through F2NewsImageFetcher. canInitWithRequest decides whether an address
 * is claimed; the registered factory then builds an instance, and its constructor prepares the
 * fetcher. startLoading either fails at once or starts a task whose callbacks report to the
 * client. Those callbacks hold the instance weakly, so an answer that arrives after it is gone
 * reaches no client.
 */
#include "src/news/Model/Story/F2NewsStoryImagesURLProtocol.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/network/UrlRequest.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/Fetcher/F2NewsImageFetcher.h"
#include "src/news/Model/NewsEntities/F2NewsEncodedImage.h"
#include "src/news/Model/Requester/F2NewsTransactionManagerRequester.h"
#include "src/transport/appframe/TransactionManager.h"

namespace {

// Lowers ASCII letters only, so the result does not depend on the locale and other bytes pass
// unchanged.
std::string storyImagesLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

platform::Error storyImagesError(std::int64_t code, const std::string& message) {
    return platform::Error(platform::kUrlErrorDomain, code,
                           platform::Value::dictionary({{std::string(platform::Error::kLocalizedDescriptionKey), platform::Value(message)}}));
}

// An id that could change the image request's pipe-separated fields, or hold control characters.
bool storyImagesIdIsSafe(const std::string& id) {
    if (id.empty()) return false;
    // The bytes are read as unsigned: where char is signed, the UTF-8 bytes from 0x80 up would be
    // negative and fail the test against 0x20.
    for (unsigned char c : id) {
        if (c == '|' || c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

}  // namespace

void F2NewsStoryImagesURLProtocol::registerProtocol() {
    registerClass({kClassName, &F2NewsStoryImagesURLProtocol::canInitWithRequest,
                   [](const platform::Url& url, std::shared_ptr<platform::UrlProtocolClient> client) -> std::shared_ptr<UrlProtocol> {
                       return std::make_shared<F2NewsStoryImagesURLProtocol>(canonicalRequestForRequest(url), std::move(client));
                   }});
}

void F2NewsStoryImagesURLProtocol::unregisterProtocol() { unregisterClass(kClassName); }

std::string F2NewsStoryImagesURLProtocol::storyImageHost() {
    // Read once, on the first call, and kept for the life of the process. A missing file or
    // setting gives an empty host, and canInitWithRequest then claims nothing.
    static const std::string host = [] {
        const auto path = platform::Bundle::main().pathForResource("Deployment", "plist");
        if (!path) return std::string();
        const auto settings = platform::PropertyList::tryReadFile(*path);
        const auto* value = settings ? settings->find(kHostSettingKey) : nullptr;
        return value ? value->stringValue() : std::string();
    }();
    return host;
}

bool F2NewsStoryImagesURLProtocol::canInitWithRequest(const platform::Url& url) {
    const std::string host = url.host();
    const std::string wanted = storyImageHost();
    // Two empty hosts would compare equal, so without the emptiness tests an address with no host
    // would be claimed while the setting is missing.
    if (host.empty() || wanted.empty() || storyImagesLower(host) != storyImagesLower(wanted)) return false;
    const auto components = url.pathComponents();
    // The leading slash counts as a component: "/images/abc" gives three, "/images" two and
    // "/images/a/b" four. Unlike the host, "images" must match in case.
    return components.size() == 3 && components[1] == "images";
}

F2NewsStoryImagesURLProtocol::F2NewsStoryImagesURLProtocol(platform::Url request, std::shared_ptr<platform::UrlProtocolClient> client)
    : UrlProtocol(std::move(request), std::move(client)) {
    // The exception stops here, so the factory still returns an instance; its imageFetcher_ stays
    // null and startLoading turns that into an error for the client.
    try {
        imageFetcher_ = F2NewsImageFetcher::create(F2NewsTransactionManagerRequester::create(TransactionManager::getInstance()));
    } catch (const KXException& e) {
        KXLOG_WARN(KXConsoleCategory::NEWS, "No transactions for story images: %s", e.what());
    }
}

F2NewsStoryImagesURLProtocol::~F2NewsStoryImagesURLProtocol() = default;

void F2NewsStoryImagesURLProtocol::fail(const platform::Error& error) {
    if (client()) client()->didFail(*this, error);
}

void F2NewsStoryImagesURLProtocol::startLoading() {
    const std::string imageId = request().lastPathComponent();
    const std::string address = request().string();
    KXLOG_INFO(KXConsoleCategory::NEWS, "Loading image id '%@' from url : %@ ", imageId, address);
    if (!storyImagesIdIsSafe(imageId)) {
        fail(storyImagesError(platform::UrlErrorBadURL, "The image id is not valid."));
        return;
    }
    if (!imageFetcher_) {
        fail(storyImagesError(platform::UrlErrorCannotConnectToHost, "News is not available."));
        return;
    }
    // The instance owns the task, so callbacks that held the instance strongly could keep both
    // alive.
    std::weak_ptr<UrlProtocol> weak = weak_from_this();
    loadTask_ = imageFetcher_->fetchImageWithImageId(
        imageId, false,
        [weak](const F2NewsEncodedImage& image, bool, platform::Date) {
            auto self = weak.lock();
            if (!self || !self->client()) return;
            platform::UrlResponse response{self->request(), "image/jpg", static_cast<std::int64_t>(image.rawData.size()), {}};
            // The client needs the response before the data, and the finish last. The bytes arrive
            // in one piece, so their size is also the content length.
            self->client()->didReceiveResponse(*self, response, platform::UrlCacheStoragePolicy::NotAllowed);
            self->client()->didLoadData(*self, image.rawData);
            self->client()->didFinishLoading(*self);
        },
        [weak, imageId, address](const platform::Error& error) {
            // The id and address are captured by copy, so the failure is logged even when the
            // instance is gone.
            KXLOG_WARN(KXConsoleCategory::NEWS, "Failed loading image id '%@' from url : %@ - error: %@", imageId, address,
                       error.localizedDescription());
            if (auto self = weak.lock()) {
                if (self->client()) self->client()->didFail(*self, error);
            }
        });
}

void F2NewsStoryImagesURLProtocol::stopLoading() {
    // There is no task when startLoading has not run or failed before the fetch.
    if (loadTask_) loadTask_->cancel();
}
