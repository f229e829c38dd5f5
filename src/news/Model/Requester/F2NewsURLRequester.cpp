/*
 * Loads a URL with GET through a session that has its own serial queue, a shared disk-backed cache
 * and a delegate for trust decisions. The session's completion block turns a transport error or a
 * status outside 200 to 299 into one error value, then hops to the main thread, where one of the
 * caller's blocks runs unless the task was cancelled. The cache is one object per device home,
 * shared by the requesters made through the default factory.
 */
#include "src/news/Model/Requester/F2NewsURLRequester.h"

#include <mutex>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/Url.h"
#include "platform/network/UrlCache.h"
#include "platform/network/UrlSession.h"
#include "platform/network/UrlSessionDelegate.h"
#include "platform/network/UrlSessionTask.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/news/Model/Media/F2NewsMediaServiceSettings.h"
#include "src/news/Model/Requester/F2NewsRequestCycle.h"
#include "src/transport/TarvoTransport/TarvoConnectionCertificateValidator.h"

// Defined only in this source file, so other code sees just the declaration and cannot build one.
// That lets the constructor be public, as make_shared needs, while creation stays with the
// factories.
struct F2NewsURLRequester::Passkey {};

namespace {

// The deny-list judges the server of each request.
class NewsURLTrust : public platform::UrlSessionDelegate {
public:
    platform::AuthChallengeDisposition didReceiveChallenge(platform::UrlSession&, platform::UrlSessionTask& task,
                                                           const platform::AuthenticationChallenge& challenge) override {
        // The URL comes from the task's current request; one that does not parse reaches the
        // validator as a null pointer.
        const auto url = platform::Url::parse(task.currentRequest().url);
        return TarvoConnectionCertificateValidator::actionForChallenge(challenge, url ? &*url : nullptr);
    }
};

std::mutex newsURLCacheMutex;  // guards the two below
std::filesystem::path newsURLCacheHome;
std::shared_ptr<platform::UrlCache> newsURLCacheShared;

}  // namespace

std::filesystem::path F2NewsURLRequester::newsURLCacheFolder() { return platform::DeviceHome::current().caches() / "NewsURLCache"; }

std::shared_ptr<platform::UrlCache> F2NewsURLRequester::newsURLCache() {
    const auto folder = newsURLCacheFolder();
    std::lock_guard lock(newsURLCacheMutex);
    // A change of device home changes the folder, and the next call then makes a new cache there.
    // Requesters created earlier keep the old one through their shared pointer.
    if (!newsURLCacheShared || newsURLCacheHome != folder) {
        newsURLCacheHome = folder;
        // The sizes are in bytes: 4u << 20 is 4,194,304 for memory and 20u << 20 is 20,971,520 for
        // disk.
        newsURLCacheShared = platform::UrlCache::create(4u << 20, 20u << 20, folder);
    }
    return newsURLCacheShared;
}

std::shared_ptr<F2NewsURLRequester> F2NewsURLRequester::create() {
    return create(newsURLCache(), F2NewsMediaServiceSettings::mediaCaFile());
}

std::shared_ptr<F2NewsURLRequester> F2NewsURLRequester::create(std::shared_ptr<platform::UrlCache> cache, std::string caFile) {
    return std::make_shared<F2NewsURLRequester>(Passkey{}, std::move(cache), std::move(caFile));
}

// The session is built with the queue, so operationQueue_ must stay declared before session_:
// members are initialised in declaration order, whatever the order written here.
F2NewsURLRequester::F2NewsURLRequester(const Passkey&, std::shared_ptr<platform::UrlCache> cache, std::string caFile)
    : operationQueue_(platform::dispatch::Queue::serial("F2NewsURLRequester")),
      session_(platform::UrlSession::create({std::move(caFile)}, std::make_shared<NewsURLTrust>(), operationQueue_)) {
    session_->setUrlCache(std::move(cache));
}

F2NewsURLRequester::~F2NewsURLRequester() = default;

std::shared_ptr<F2AsyncTaskBlock> F2NewsURLRequester::execute(const std::string& url, bool, Success success, Failure fail) {
    auto task = F2AsyncTaskBlock::task();
    platform::UrlRequest request;
    request.url = url;
    request.method = "GET";
    request.cachePolicy = platform::UrlRequestCachePolicy::ReturnCacheDataElseLoad;
    request.timeoutInterval = kTimeoutSeconds;
    auto transfer = session_->dataTask(
        std::move(request),
        [task, url, success = std::move(success), fail = std::move(fail)](
            const std::optional<platform::Data>& data, const std::optional<platform::HttpUrlResponse>& response,
            const std::optional<platform::Error>& error) {
            task->execute([&] {
                // A transport error is kept as it is, and the status check below applies only
                // without one.
                std::optional<platform::Error> failure = error;
                // No response counts as status 0, which lies outside 200 to 299, so it fails even
                // when no error was reported. A 204 succeeds; a 304 fails with code 304.
                const int status = response ? response->statusCode : 0;
                if (!failure && (status < 200 || status > 299)) {
                    platform::Value::Dictionary info;
                    info[std::string(platform::Error::kLocalizedDescriptionKey)] = platform::Value("HTTP status " + std::to_string(status));
                    info["NSErrorFailingURLStringKey"] = platform::Value(url);
                    failure = platform::Error(kErrorDomain, status, platform::Value(std::move(info)));
                }
                // The block owns copies of the outcome, since it runs after this completion has
                // returned. Missing data becomes an empty body, so a 2xx reply without content
                // still reaches the success block.
                F2NewsRequestCycle::onMain([task, success, fail, failure, body = data.value_or(platform::Data{})] {
                    // Asked again here because the task may be cancelled between the hop and the
                    // moment the main queue runs this block.
                    if (task->canceled()) return;
                    if (failure) {
                        if (fail) fail(*failure);
                    } else if (success) {
                        success(body);
                    }
                });
            });
        });
    // The transfer does not begin until it is resumed, after its completion block is in place.
    transfer->resume();
    return task;
}
