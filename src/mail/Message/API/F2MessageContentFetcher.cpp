/*
 * Waits for the content of one message and hands it to a stored completion. Starting stores the
 * completion, registers for content notifications and transport readiness, and sends a request if
 * the transport is ready. The answer does not come back through the request: it arrives as a
 * content notification, which is matched by index path, takes the completion and ends the
 * observation. The service and the transport are held weakly, so a waiting fetcher keeps neither
 * alive.
 */
#include "src/mail/Message/API/F2MessageContentFetcher.h"

#include <stdexcept>
#include <utility>

#include "platform/dispatch/Queue.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/API/F2TransportReadyObserver.h"
#include "src/mail/Message/Model/F2MessageContent.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

std::shared_ptr<F2MessageContentFetcher> F2MessageContentFetcher::fetcherWithMessageIndexPath(
    const F2MessageIndexPath& indexPath, const std::shared_ptr<F2MessageService>& service,
    const std::shared_ptr<TarvoTransport>& transport) {
    // Shared ownership is needed because the callbacks use weak_from_this; for an object without a
    // shared_ptr owner that pointer is empty and the callbacks would do nothing.
    return std::make_shared<F2MessageContentFetcher>(indexPath, service, transport);
}

namespace {
const F2MessageIndexPath& checkedPath(const F2MessageIndexPath& indexPath) {
    if (indexPath.messageId().empty()) throw std::invalid_argument("messageIndexPath cannot be nil");
    return indexPath;
}
const std::shared_ptr<F2MessageService>& checkedService(const std::shared_ptr<F2MessageService>& service) {
    if (!service) throw std::invalid_argument("messageService cannot be nil");
    return service;
}
}  // namespace

// Members are initialized in the order they are declared, so checkedService throws on a null
// service before the notifications_ initializer dereferences it. The transport is not dereferenced
// here, so its check can wait for the body.
F2MessageContentFetcher::F2MessageContentFetcher(F2MessageIndexPath indexPath,
                                                 const std::shared_ptr<F2MessageService>& service,
                                                 const std::shared_ptr<TarvoTransport>& transport)
    : indexPath_(checkedPath(indexPath)),
      service_(checkedService(service)),
      transport_(transport),
      notifications_(service->notifications()) {
    if (!transport) throw std::invalid_argument("transport cannot be nil");
}

F2MessageContentFetcher::~F2MessageContentFetcher() {
    std::lock_guard lock(mutex_);
    stopObserving();
}

std::string F2MessageContentFetcher::description() const {
    return "F2MessageContentFetcher[messageIndexPath:" + indexPath_.description() + "]";
}

// A stored completion is the only mark of a pending fetch; there is no separate flag.
bool F2MessageContentFetcher::isPending() const {
    std::lock_guard lock(mutex_);
    return static_cast<bool>(completion_);
}

void F2MessageContentFetcher::startWithCompletion(Completion completion, unsigned options) {
    const auto transport = transport_.lock();
    {
        std::lock_guard lock(mutex_);
        // Both checks come before any change, so a refused call leaves a running fetch as it was.
        // A pending fetcher given an empty completion reports "already started", as that check is
        // first.
        if (completion_) throw std::logic_error("already started");
        if (!completion) throw std::invalid_argument("completion cannot be nil");
        completion_ = std::move(completion);
        options_ = options;
        std::weak_ptr<F2MessageContentFetcher> weak = weak_from_this();
        if (!observingContent_ && notifications_) {
            // The observer is registered before the request is sent, so content that is delivered
            // at once is not missed.
            notifications_->addMessageContentObserver(contentToken_, [weak](const platform::Notification& n) {
                const auto self = weak.lock();
                const auto& content = F2MessageNotificationInfo::from(n).content;
                // Notifications about other messages, or without content, are ignored and the
                // fetcher goes on waiting.
                if (!self || !content || !(content->indexPath() == self->indexPath_)) return;
                Completion done;
                {
                    std::lock_guard lock(self->mutex_);
                    // Taking the completion out under the lock means a second notification finds
                    // it empty, so it is called once. It runs after the lock is released and may
                    // therefore start this same fetcher again without a deadlock.
                    done = std::exchange(self->completion_, {});
                    self->stopObserving();
                }
                if (done) done(content);
            });
            observingContent_ = true;
        }
        if (!transportObserver_)
            transportObserver_ = F2TransportReadyObserver::observe(transport, [weak] {
                platform::dispatch::Queue::global(platform::dispatch::Priority::Background)->async([weak] {
                    const auto self = weak.lock();
                    // The content may have arrived between the transport's signal and this queued
                    // task, and then there is nothing left to ask for.
                    if (!self || !self->isPending()) return;
                    KXLOG_INFO(KXConsoleCategory::MESSAGE, "%s retrying", self->description().c_str());
                    self->request();
                });
            });
    }
    // Sent outside the lock because request() takes the mutex. If the transport is not ready, the
    // observer above makes the request later.
    if (transport && transport->isReadyForRequests()) request();
}

// Copies the options under the lock and calls the service without it, so a content notification
// posted during the call can still take the mutex.
void F2MessageContentFetcher::request() const {
    unsigned options = 0;
    {
        std::lock_guard lock(mutex_);
        options = options_;
    }
    if (const auto service = service_.lock()) service->requestMessageContent(indexPath_, options);
}

// The caller must hold the mutex, as this method does not lock it. Calling it twice is harmless,
// and clearing both members lets the next start register again.
void F2MessageContentFetcher::stopObserving() {
    if (observingContent_ && notifications_) notifications_->removeMessageContentObserver(contentToken_.get());
    observingContent_ = false;
    if (transportObserver_) transportObserver_->stop();
    transportObserver_.reset();
}
