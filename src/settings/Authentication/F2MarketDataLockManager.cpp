/*
 * Keeps one status with the time of its last change, and announces changes through the
 * notification centre. A locked reply stores a prompt and sets Locked; the reclaim dialogue shows
 * that prompt and returns the password through `passwordEntered`, which sets Unlocking, asks the
 * transport and ends in Acquired or Locked. The transaction layer reads the same status and time
 * under the mutex to decide on resending. The manager must be owned by a shared pointer, because
 * posting and the callbacks take pointers to itself.
 */
#include "src/settings/Authentication/F2MarketDataLockManager.h"

#include <cmath>
#include <utility>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Thread.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/settings/Authentication/F2PasswordEntryScreen.h"
#include "src/settings/Authentication/F2PasswordEntryScreenFactory.h"
#include "src/settings/Authentication/F2ReclaimMarketDataPresenter.h"
#include "src/settings/Authentication/F2TerminalLockResult.h"
#include "src/settings/Authentication/F2UsageEventRecorder.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

std::shared_ptr<F2MarketDataLockManager> F2MarketDataLockManager::create(const std::shared_ptr<TarvoTransport>& transport) {
    return std::make_shared<F2MarketDataLockManager>(transport);
}

F2MarketDataLockManager::F2MarketDataLockManager(const std::shared_ptr<TarvoTransport>& transport)
    : transport_(transport) {}

std::int32_t F2MarketDataLockManager::status() const {
    std::lock_guard guard(statusMutex_);
    return status_;
}

std::optional<platform::Date> F2MarketDataLockManager::updatedTime() const {
    std::lock_guard guard(statusMutex_);
    return updatedTime_;
}

void F2MarketDataLockManager::setStatus(std::int32_t status) {
    KXLOG_INFO(KXConsoleCategory::MARKET_DATA, "setStatus %d", status);
    {
        // Comparing and storing share one critical section, so two threads setting the same value
        // produce one change. The lock ends before posting: observers call `status()`, which takes
        // the same non-recursive mutex and would deadlock.
        std::lock_guard guard(statusMutex_);
        if (status_ == status) return;
        status_ = status;
        updatedTime_ = platform::Date::now();
    }
    if (platform::isMainThread()) {
        postStatusChanged();
    } else {
        std::weak_ptr<F2MarketDataLockManager> weakSelf = weak_from_this();
        // Observers read the status when the block runs, not when it was queued. After two quick
        // changes from another thread, both notifications may show the second value.
        platform::dispatch::Queue::main()->async([weakSelf] {
            if (auto self = weakSelf.lock()) self->postStatusChanged();
        });
    }
}

void F2MarketDataLockManager::postStatusChanged() {
    platform::NotificationCenter::defaultCenter().post(F2MarketDataLockStatusChangedNotification, shared_from_this());
}

void F2MarketDataLockManager::marketDataLockRequired() { marketDataLockRequired(std::string(kStandardPrompt)); }

void F2MarketDataLockManager::marketDataLockRequired(const std::optional<std::string>& prompt) {
    const std::string shown = prompt.value_or("(null)");
    KXLOG_INFO(KXConsoleCategory::MARKET_DATA, "marketDataLockRequired %s", shown);
    // Stored before the status changes, because on the main thread observers run inside
    // `setStatus` and may open the dialogue at once. When the status is already Locked the new
    // prompt still replaces the old one, without a notification.
    reclaimPrompt_ = prompt;
    setStatus(F2MarketDataLockStatusLocked);
}

void F2MarketDataLockManager::showMarketDataReclaim() {
    KXLOG_INFO(KXConsoleCategory::MARKET_DATA, "showMarketDataReclaim");
    auto presenter = reclaimPresenter_.lock();
    if (!presenter) return;
    auto screen = F2PasswordEntryScreenFactory::create(std::nullopt, reclaimPrompt_);
    if (!screen) return;
    // The manager holds the screen for a later cancel, while the screen gets only a weak pointer
    // back, so the two don't keep each other alive.
    reclaimViewController_ = screen;
    screen->setDelegate(weak_from_this());
    presenter->showReclaimMarketDataViewController(screen);
}

void F2MarketDataLockManager::setLockStatusToUnknown() { setStatus(F2MarketDataLockStatusUnknown); }

void F2MarketDataLockManager::setLockStatusToAcquired() { setStatus(F2MarketDataLockStatusAcquired); }

void F2MarketDataLockManager::logOff() { setLockStatusToUnknown(); }

void F2MarketDataLockManager::stop() {
    logOff();
    reclaimPrompt_.reset();
    reclaimViewController_.reset();
}

bool F2MarketDataLockManager::shouldRetryMarketDataTranasactions() {
    std::lock_guard guard(statusMutex_);
    // Any status other than Acquired ends the window, whatever its age. Acquired at 100 s, a reply
    // at 109.9 s is resent and one at 110 s is not.
    if (status_ != F2MarketDataLockStatusAcquired || !updatedTime_) return false;
    // A clock set back makes the difference negative, which counts as inside the window.
    return platform::Date::now().secondsSince1970 - updatedTime_->secondsSince1970 < kRetryWindowSeconds;
}

std::int64_t F2MarketDataLockManager::intervalSinceLastLockRequested() {
    std::lock_guard guard(statusMutex_);
    if (!updatedTime_) return 0;
    // Counts from the last change to any status, not just to Locked. The fraction is cut toward
    // zero: 12.9 s gives 12, and a clock set back by 0.5 s gives 0, the same as before the first
    // change.
    return static_cast<std::int64_t>(std::trunc(platform::Date::now().secondsSince1970 - updatedTime_->secondsSince1970));
}

void F2MarketDataLockManager::passwordEntered(const std::string& password, CompletionHandler completionHandler) {
    KXLOG_INFO(KXConsoleCategory::MARKET_DATA, "passwordEntered");
    // Set before the transport is asked, so the answer, which is handled later on the main queue,
    // is what moves the status on from Unlocking, even when there is no transport.
    setStatus(F2MarketDataLockStatusUnlocking);
    std::weak_ptr<F2MarketDataLockManager> weakSelf = weak_from_this();
    // On the main queue, whatever thread the answer comes on; the screen hears the verdict even
    // when the session (and with it this manager) ended meanwhile.
    auto answer = [weakSelf, handler = std::move(completionHandler)](int connectionError, int resultCode) {
        platform::dispatch::Queue::main()->async([weakSelf, handler, connectionError, resultCode] {
            const F2TerminalLockResult result(connectionError, resultCode);
            auto self = weakSelf.lock();
            // The status is settled before the handler runs, so a screen that closes on success
            // returns to views already told of it. The usage event comes last and is skipped when
            // the manager or the recorder is gone.
            if (self) self->terminalLockAnswered(connectionError, resultCode);
            if (handler) handler(result.succeeded(), result.message());
            if (self) {
                if (auto metrics = self->metrics()) {
                    metrics->logUsageEventWithType(F2UsageEventRecorder::kUsageEventTypeMarketData, "UNLOCK_RESP",
                                                   result.succeeded() ? "SUCC" : "FAIL");
                }
            }
        });
    };
    auto transport = transport_.lock();
    if (!transport) {
        // No session to ask: the same answer as a transport in no state to send.
        answer(1, 3);
        return;
    }
    transport->enqueueTerminalLock(password, std::move(answer));
}

void F2MarketDataLockManager::terminalLockAnswered(int connectionError, int resultCode) {
    const F2TerminalLockResult result(connectionError, resultCode);
    if (result.succeeded()) {
        // Cleared before the status change so that observers of Acquired find no old prompt. A
        // failure keeps the prompt, and the next dialogue shows the same text.
        reclaimPrompt_.reset();
        setStatus(F2MarketDataLockStatusAcquired);
    } else {
        setStatus(F2MarketDataLockStatusLocked);
    }
}

void F2MarketDataLockManager::passwordEntryCancelled() {
    KXLOG_INFO(KXConsoleCategory::MARKET_DATA, "passwordEntryCanceled");
    // Cancelling leaves status and prompt alone, so the dialogue can be opened again with the same
    // text.
    if (reclaimViewController_) reclaimViewController_->dismiss(true);
}
