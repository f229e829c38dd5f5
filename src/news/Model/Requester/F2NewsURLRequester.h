#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

class F2AsyncTaskBlock;

namespace platform {
class UrlCache;
class UrlSession;
namespace dispatch {
class Queue;
}
}  // namespace platform

// Plain HTTPS loads (video descriptions, network images of the headline lists) on an operation
// queue of its own, answered on the main thread. Replies come from the news URL cache when it
// holds them ("cached data, else load"); 60 s time-out; the server's trust is judged by the
// certificate deny-list on top of the usual checks. A reply whose status is not 2xx fails with
// kErrorDomain and the status as its code, so an error page never counts as data.
class F2NewsURLRequester : public std::enable_shared_from_this<F2NewsURLRequester> {
public:
    using Success = std::function<void(const platform::Data& data)>;
    using Failure = std::function<void(const platform::Error& error)>;

    static constexpr const char* kErrorDomain = "F2NewsURLRequester";
    static constexpr double kTimeoutSeconds = 60;

    // Over the news URL cache of the current device home, trusting the media CA file.
    static std::shared_ptr<F2NewsURLRequester> create();
    static std::shared_ptr<F2NewsURLRequester> create(std::shared_ptr<platform::UrlCache> cache, std::string caFile);
    struct Passkey;
    F2NewsURLRequester(const Passkey&, std::shared_ptr<platform::UrlCache> cache, std::string caFile);
    ~F2NewsURLRequester();

    // `force` does not bypass the cache: a held reply answers a forced load too. Cancelling the
    // task stops callbacks that have not begun.
    std::shared_ptr<F2AsyncTaskBlock> execute(const std::string& url, bool force, Success success, Failure fail);

    const std::shared_ptr<platform::dispatch::Queue>& operationQueue() const { return operationQueue_; }

    // The news URL cache of the current device home (Caches/NewsURLCache; 4 MB in memory, 20 MB on
    // disk); emptied by the log-off wipe.
    static std::shared_ptr<platform::UrlCache> newsURLCache();
    static std::filesystem::path newsURLCacheFolder();

private:
    std::shared_ptr<platform::dispatch::Queue> operationQueue_;
    std::shared_ptr<platform::UrlSession> session_;
};
