#include "platform/network/UrlSessionTask.h"

#include <mutex>
#include <vector>

#include "platform/dispatch/ProcessEnd.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "platform/network/UrlCache.h"
#include "platform/network/UrlSession.h"
#include "platform/network/UrlSessionDelegate.h"
#include "platform/network/UrlTransfer.h"

namespace platform {

namespace {

// The transfers under way, so that the end of the program cancels those their owners left running.
struct UrlTransfersUnderWay {
    std::mutex transfersMutex;  // guards tasks
    std::vector<std::weak_ptr<UrlSessionTask>> tasks;

    static UrlTransfersUnderWay& shared() {
        static auto* const transfers = [] {
            auto* made = new UrlTransfersUnderWay();  // never destroyed
            atProcessEnd([made] {
                std::vector<std::shared_ptr<UrlSessionTask>> live;
                {
                    std::lock_guard lock(made->transfersMutex);
                    for (const auto& weak : made->tasks)
                        if (auto task = weak.lock()) live.push_back(std::move(task));
                }
                for (const auto& task : live) task->cancel();
            });
            return made;
        }();
        return *transfers;
    }

    void add(const std::shared_ptr<UrlSessionTask>& task) {
        std::lock_guard lock(transfersMutex);
        std::erase_if(tasks, [](const std::weak_ptr<UrlSessionTask>& weak) { return weak.expired(); });
        tasks.push_back(task);
    }
};

}  // namespace

UrlSessionTask::UrlSessionTask(std::weak_ptr<UrlSession> session, UrlRequest request, std::uint64_t identifier)
    : session_(std::move(session)), request_(std::move(request)), identifier_(identifier) {}

UrlSessionTask::~UrlSessionTask() {
    // The transfer thread holds the task, so a task is destroyed on its own thread or after it.
    if (thread_.joinable()) {
        if (thread_.get_id() == std::this_thread::get_id())
            thread_.detach();
        else
            thread_.join();
    }
}

void UrlSessionTask::resume() {
    if (started_.exchange(true)) return;
    UrlTransfersUnderWay::shared().add(shared_from_this());
    thread_ = std::thread([self = shared_from_this()] { self->run(); });
}

void UrlSessionTask::cancel() { cancelled_ = true; }

void UrlSessionTask::join() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void UrlSessionTask::run() {
    const Thread::Running running;
    Thread::setName("url-transfer");
    const auto session = session_.lock();
    if (!session) return;
    if (completion_) {
        runDataTask(session);
        return;
    }
    const auto self = shared_from_this();
    // Calls hop to the delegate queue when there is one, holding the session and the task.
    auto deliver = [session, self](std::function<void(UrlSessionDelegate&, UrlSession&, UrlSessionTask&)> call) {
        auto delegate = session->delegate();
        if (!delegate) return;
        if (auto queue = session->delegateQueue())
            queue->async([delegate, session, self, call = std::move(call)] { call(*delegate, *session, *self); });
        else
            call(*delegate, *session, *self);
    };
    UrlTransfer::Hooks hooks;
    hooks.challenge = [&](const AuthenticationChallenge& challenge) {
        auto delegate = session->delegate();
        return delegate ? delegate->didReceiveChallenge(*session, *this, challenge)
                        : AuthChallengeDisposition::PerformDefaultHandling;
    };
    hooks.response = [&](const HttpUrlResponse& response) {
        deliver([response](UrlSessionDelegate& d, UrlSession& s, UrlSessionTask& t) { d.didReceiveResponse(s, t, response); });
    };
    hooks.data = [&](const std::uint8_t* bytes, std::size_t size) {
        auto copy = std::make_shared<Data>(bytes, bytes + size);
        deliver([copy](UrlSessionDelegate& d, UrlSession& s, UrlSessionTask& t) { d.didReceiveData(s, t, copy->data(), copy->size()); });
    };
    hooks.sent = [&](std::int64_t now, std::int64_t sent, std::int64_t expected) {
        deliver([now, sent, expected](UrlSessionDelegate& d, UrlSession& s, UrlSessionTask& t) {
            d.didSendBodyData(s, t, now, sent, expected);
        });
    };
    hooks.cancelled = [this] { return cancelled_.load(); };
    const auto error = UrlTransfer::perform(request_, session->configuration().caFile, hooks);
    deliver([error](UrlSessionDelegate& d, UrlSession& s, UrlSessionTask& t) { d.didCompleteWithError(s, t, error); });
}

void UrlSessionTask::runDataTask(const std::shared_ptr<UrlSession>& session) {
    const auto self = shared_from_this();
    auto finish = [&](std::optional<Data> data, std::optional<HttpUrlResponse> response, std::optional<Error> error) {
        if (cancelled_) {
            data.reset();
            response.reset();
            error = Error(kUrlErrorDomain, UrlErrorCancelled);
        }
        auto call = [completion = completion_, data = std::move(data), response = std::move(response),
                     error = std::move(error), self] { completion(data, response, error); };
        if (auto queue = session->delegateQueue())
            queue->async(std::move(call));
        else
            call();
    };
    const auto cache = session->urlCache();
    if (cache && request_.cachePolicy == UrlRequestCachePolicy::ReturnCacheDataElseLoad) {
        if (auto cached = cache->cachedResponseForRequest(request_)) {
            finish(std::move(cached->data), std::move(cached->response), std::nullopt);
            return;
        }
    }
    Data body;
    std::optional<HttpUrlResponse> head;
    UrlTransfer::Hooks hooks;
    hooks.challenge = [&](const AuthenticationChallenge& challenge) {
        auto delegate = session->delegate();
        return delegate ? delegate->didReceiveChallenge(*session, *this, challenge)
                        : AuthChallengeDisposition::PerformDefaultHandling;
    };
    hooks.response = [&](const HttpUrlResponse& response) { head = response; };
    hooks.data = [&](const std::uint8_t* bytes, std::size_t size) { body.insert(body.end(), bytes, bytes + size); };
    hooks.cancelled = [this] { return cancelled_.load(); };
    const auto error = UrlTransfer::perform(request_, session->configuration().caFile, hooks);
    if (error) {
        finish(std::nullopt, std::nullopt, error);
        return;
    }
    if (!head) head = HttpUrlResponse{request_.url, 0, {}};
    if (cache && !cancelled_) cache->storeCachedResponse(CachedUrlResponse{*head, body}, request_);
    finish(std::move(body), std::move(head), std::nullopt);
}

}  // namespace platform
