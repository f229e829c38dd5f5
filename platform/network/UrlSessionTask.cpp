#include "platform/network/UrlSessionTask.h"

#include "platform/dispatch/Queue.h"
#include "platform/network/UrlSession.h"
#include "platform/network/UrlSessionDelegate.h"
#include "platform/network/UrlTransfer.h"

namespace platform {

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
    thread_ = std::thread([self = shared_from_this()] { self->run(); });
}

void UrlSessionTask::cancel() { cancelled_ = true; }

void UrlSessionTask::join() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void UrlSessionTask::run() {
    const auto session = session_.lock();
    if (!session) return;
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

}  // namespace platform
