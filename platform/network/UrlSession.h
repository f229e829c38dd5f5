#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"
#include "platform/network/UrlRequest.h"

namespace platform::dispatch {
class Queue;
}

namespace platform {

class UrlCache;
class UrlSessionDelegate;
class UrlSessionTask;

// How a data task ends: the body and the reply's head (whatever its status), or an error.
using UrlDataTaskCompletion =
    std::function<void(const std::optional<Data>& data, const std::optional<HttpUrlResponse>& response,
                       const std::optional<Error>& error)>;

struct UrlSessionConfiguration {
    std::string caFile;  // PEM authorities the server's chain must lead to; empty: the system's
};

// Upload and data tasks over libcurl: https only, TLS 1.2 at least, chain and host name verified
// against the configured authorities, the delegate asked about the server's trust during the
// handshake, a cache for data tasks only (setUrlCache), no redirects. Delegate calls of one task
// come in order, on its transfer thread (or on `delegateQueue` when one is given: then give a
// serial queue).
class UrlSession : public std::enable_shared_from_this<UrlSession> {
public:
    static std::shared_ptr<UrlSession> create(UrlSessionConfiguration configuration,
                                              std::shared_ptr<UrlSessionDelegate> delegate,
                                              std::shared_ptr<dispatch::Queue> delegateQueue = nullptr);
    ~UrlSession();

    std::shared_ptr<UrlSessionTask> uploadTask(UrlRequest request);
    // A task that gathers the whole reply and hands it to `completion` (on the delegate queue when
    // there is one) instead of the delegate's data calls; the delegate still judges the server's
    // trust. With the session's cache, the request's cachePolicy decides whether a kept reply
    // answers; storable replies are kept. Call resume() to start it.
    std::shared_ptr<UrlSessionTask> dataTask(UrlRequest request, UrlDataTaskCompletion completion);
    // The cache of data tasks; none by default.
    void setUrlCache(std::shared_ptr<UrlCache> cache);
    std::shared_ptr<UrlCache> urlCache() const;
    // Lets running tasks finish, then drops the delegate; no new task starts.
    void finishTasksAndInvalidate();

    const UrlSessionConfiguration& configuration() const { return configuration_; }
    // The delegate, or null once invalidated.
    std::shared_ptr<UrlSessionDelegate> delegate() const;
    std::shared_ptr<dispatch::Queue> delegateQueue() const { return delegateQueue_; }

    UrlSession(UrlSessionConfiguration configuration, std::shared_ptr<UrlSessionDelegate> delegate,
               std::shared_ptr<dispatch::Queue> delegateQueue);

private:
    UrlSessionConfiguration configuration_;
    std::shared_ptr<dispatch::Queue> delegateQueue_;
    mutable std::mutex sessionMutex_;  // guards the fields below
    std::shared_ptr<UrlSessionDelegate> delegate_;
    std::shared_ptr<UrlCache> urlCache_;
    std::vector<std::weak_ptr<UrlSessionTask>> tasks_;
    std::uint64_t nextIdentifier_ = 1;
    bool invalidated_ = false;
};

}  // namespace platform
