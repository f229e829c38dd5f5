/*
 * Fills in missing message content for one inbox in the background, one batch at a time. A trigger
 * claims the cycle under the mutex and moves the work to a low-priority queue; there a batch is
 * looked up in the store and requested from the service, and each successful reply leads to the
 * next lookup. The cycle ends when nothing is left, the service is gone, downloading is switched
 * off or a request fails. Two flags under the mutex, one for a running cycle and one for a trigger
 * that came meanwhile, keep cycles from overlapping.
 */
#include "src/mail/Message/API/F2MessageContentBackgroundDownloader.h"

#include <string>

#include "platform/dispatch/Queue.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/API/F2TransportReadyObserver.h"
#include "src/mail/Message/Model/F2MessageMailboxTarvoQ.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/lists/F2MessageFilter.h"
#include "src/mail/lists/F2MessageMatcher.h"

namespace {

// Joins the index path descriptions with commas for the log line of a batch; an empty list gives
// an empty string.
std::string idsOf(const std::vector<F2MessageHeader::Ptr>& headers) {
    std::string text;
    for (const auto& header : headers) text += (text.empty() ? "" : ",") + header->indexPath().description();
    return text;
}

}  // namespace

F2MessageContentBackgroundDownloader::F2MessageContentBackgroundDownloader(
    std::weak_ptr<F2MessageService> service, std::shared_ptr<F2MessageMailboxTarvoQ> inbox,
    std::shared_ptr<F2MessageNotifications> notifications, std::weak_ptr<TarvoTransport> transport)
    : service_(std::move(service)),
      inbox_(std::move(inbox)),
      notifications_(std::move(notifications)),
      transport_(std::move(transport)) {}

// The registration is identified by the token's address, so the observer has to be removed while
// the token still exists.
F2MessageContentBackgroundDownloader::~F2MessageContentBackgroundDownloader() {
    std::lock_guard lock(mutex_);
    if (registeredObservers_ && notifications_) notifications_->removeMessageUpdateObserver(observerToken_.get());
    if (transportObserver_) transportObserver_->stop();
}

bool F2MessageContentBackgroundDownloader::shouldBackgroundDownloadMessageContent() const {
    std::lock_guard lock(mutex_);
    return shouldDownload_;
}

bool F2MessageContentBackgroundDownloader::currentlyDownloadingMessages() const {
    std::lock_guard lock(mutex_);
    return currentlyDownloading_;
}

// Nothing sets the count back, so it keeps growing when downloading is switched off and on again.
int F2MessageContentBackgroundDownloader::numberOfMessagesDownloadedThisSession() const {
    std::lock_guard lock(mutex_);
    return downloadedThisSession_;
}

// Setting the value it already has does nothing, so a repeated switch-on starts no extra cycle.
// Switching off stops further triggers but does not cancel a request under way: its reply is still
// counted, and the cycle then ends instead of fetching another batch.
void F2MessageContentBackgroundDownloader::setShouldBackgroundDownloadMessageContent(bool value) {
    {
        std::lock_guard lock(mutex_);
        if (shouldDownload_ == value) return;
        shouldDownload_ = value;
        if (!value) {
            if (registeredObservers_ && notifications_) notifications_->removeMessageUpdateObserver(observerToken_.get());
            if (transportObserver_) transportObserver_->stop();
            transportObserver_.reset();
            registeredObservers_ = false;
            return;
        }
    }
    // The mutex is not recursive and the trigger locks it too, so the block above has to release
    // it first.
    backgroundDownloadMessageContent();
    std::lock_guard lock(mutex_);
    if (!registeredObservers_ && notifications_) {
        // Both callbacks hold a weak pointer, so neither registration keeps the downloader alive
        // after its account drops it.
        std::weak_ptr<F2MessageContentBackgroundDownloader> weak = weak_from_this();
        notifications_->addMessageUpdateObserver(observerToken_, [weak](const platform::Notification&) {
            if (const auto self = weak.lock()) self->backgroundDownloadMessageContent();
        });
        // A reconnection may find messages a failed batch left: the trigger runs on the main queue.
        transportObserver_ = F2TransportReadyObserver::observe(transport_.lock(), [weak] {
            platform::dispatch::Queue::main()->async([weak] {
                if (const auto self = weak.lock()) self->backgroundDownloadMessageContent();
            });
        });
        registeredObservers_ = true;
    }
}

// Triggers during a cycle are folded into one flag: five message updates while a batch is loading
// cause a single further pass, not five.
void F2MessageContentBackgroundDownloader::backgroundDownloadMessageContent() {
    {
        std::lock_guard lock(mutex_);
        if (!shouldDownload_) {
            hasPendingMessagesToDownload_ = false;
            return;
        }
        if (currentlyDownloading_) {
            hasPendingMessagesToDownload_ = true;
            return;
        }
        // The claim is made under the same lock as the check above, so two threads triggering at
        // once cannot both start a cycle.
        currentlyDownloading_ = true;
        hasPendingMessagesToDownload_ = false;
    }
    // The strong pointer keeps the downloader alive until the queued batch has run. It requires
    // that the object is owned by a shared_ptr.
    auto self = shared_from_this();
    platform::dispatch::Queue::global(platform::dispatch::Priority::Low)->async([self] { self->runBatch(); });
}

// A batch is never topped up from the second query. With 3 unread and 20 read messages lacking
// content and a batch size of 10, the first call returns just the 3 unread ones; read ones follow
// once no unread message matches.
std::vector<F2MessageHeader::Ptr> F2MessageContentBackgroundDownloader::messagesToBackgroundDownload(int batchSize) const {
    if (!inbox_) return {};
    // The lists' own filter and matcher: the rule of what still lacks content lives in one place.
    const auto list = [&](bool unreadOnly) {
        auto matcher = std::make_shared<F2MessageLacksContentMatcher>(inbox_);
        matcher->unreadOnly = unreadOnly;
        auto filter = F2MessageFilter::filter();
        filter->setOwner(inbox_->owner());
        filter->setFolder(inbox_->folder());
        filter->setSearchPolicy(F2MessageSearchPolicy::policyForQuickSearch(true));
        filter->setMatcher(std::move(matcher));
        F2MessageQuery query;
        query.filter = std::move(filter);
        query.older = true;
        query.limit = batchSize;
        return inbox_->getMessagesUsingListWithQuery(query, "backgroundDownloadMessageContentHelper");
    };
    auto batch = list(true);
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "There are %d unread messages with no content", static_cast<int>(batch.size()));
    if (!batch.empty()) return batch;
    batch = list(false);
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "There are %d read messages with no content", static_cast<int>(batch.size()));
    return batch;
}

// Runs again from its own success callback, so one cycle can span many batches. If 25 unread
// messages are all that lack content, it requests 10, 10 and 5, and the fourth lookup comes back
// empty and ends the cycle. This relies on handled messages no longer matching the lookup.
void F2MessageContentBackgroundDownloader::runBatch() {
    const auto service = service_.lock();
    const auto batch = messagesToBackgroundDownload(kBatchSize);
    // Every early exit goes through endCycle; a plain return would leave the cycle marked as
    // running and later triggers would only set the pending flag.
    if (batch.empty() || !service || !shouldBackgroundDownloadMessageContent()) {
        endCycle();
        return;
    }
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "about to request message content for %d messages: %s",
                static_cast<int>(batch.size()), idsOf(batch).c_str());
    // The reply may come after the account is gone: a downloader that went with it does nothing.
    const std::weak_ptr<F2MessageContentBackgroundDownloader> weak = weak_from_this();
    const int size = static_cast<int>(batch.size());
    service->requestMessageContentForMessages(
        batch, false,
        [weak, size] {
            const auto self = weak.lock();
            if (!self) return;
            int total = 0;
            {
                std::lock_guard lock(self->mutex_);
                // The new total is copied while the lock is held, so the log line can use it
                // afterwards without reading the shared field.
                total = self->downloadedThisSession_ += size;
            }
            KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "finished downloading message content for %d messages", size);
            KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "total number of messages downloaded this session: %d", total);
            // This check takes the mutex itself, so it has to come after the locked block.
            if (self->shouldBackgroundDownloadMessageContent()) self->runBatch();
            else self->endCycle();
        },
        [weak] {
            const auto self = weak.lock();
            if (!self) return;
            std::lock_guard lock(self->mutex_);
            // A failure frees the cycle without starting another, so a request that keeps failing
            // is not repeated in a tight loop.
            self->currentlyDownloading_ = false;
            self->hasPendingMessagesToDownload_ = true;
        });
}

// Clearing the running mark and reading the pending one happen under one lock. A trigger therefore
// either arrives before and is seen here, or arrives after and starts its own cycle; none falls in
// between.
void F2MessageContentBackgroundDownloader::endCycle() {
    bool again = false;
    {
        std::lock_guard lock(mutex_);
        currentlyDownloading_ = false;
        again = hasPendingMessagesToDownload_ && shouldDownload_;
        hasPendingMessagesToDownload_ = false;
    }
    // Called after the lock is released, because the trigger locks the same mutex.
    if (again) backgroundDownloadMessageContent();
}
