#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "platform/network/UrlSession.h"

namespace platform {

class UrlSession;

// One transfer of a session; it runs on a thread of its own from `resume` on.
class UrlSessionTask : public std::enable_shared_from_this<UrlSessionTask> {
public:
    UrlSessionTask(std::weak_ptr<UrlSession> session, UrlRequest request, std::uint64_t identifier);
    ~UrlSessionTask();

    void resume();
    // Stops the transfer; the delegate then hears didCompleteWithError with UrlErrorCancelled.
    void cancel();
    const UrlRequest& currentRequest() const { return request_; }
    std::uint64_t taskIdentifier() const { return identifier_; }
    bool isCancelled() const { return cancelled_; }
    // Waits until the transfer's thread has ended (the session's invalidation calls it).
    void join();
    // Makes this a data task (UrlSession::dataTask); before resume() only.
    void setCompletion(UrlDataTaskCompletion completion) { completion_ = std::move(completion); }

private:
    void run();
    void runDataTask(const std::shared_ptr<UrlSession>& session);

    std::weak_ptr<UrlSession> session_;
    UrlRequest request_;
    std::uint64_t identifier_ = 0;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> started_{false};
    std::thread thread_;
    UrlDataTaskCompletion completion_;
};

}  // namespace platform
