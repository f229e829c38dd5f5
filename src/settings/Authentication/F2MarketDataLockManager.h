#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "src/dataservices/ViewLib/kxNotifyAuthManagerTerminalLockNeeded.h"
#include "src/settings/Authentication/F2PasswordEntryDelegate.h"
#include "src/settings/Authentication/MarketDataLockProvider.h"

class F2PasswordEntryScreen;
class F2ReclaimMarketDataPresenter;
class F2UsageEventRecorder;
class TarvoTransport;

// Market-data lock status (a plain 32-bit integer, read by the screens of many features).
enum F2MarketDataLockStatus : std::int32_t {
    F2MarketDataLockStatusUnknown = 0,    // nothing known yet (new session, after log-off)
    F2MarketDataLockStatusLocked = 1,     // the server refused market data to this device
    F2MarketDataLockStatusAcquired = 2,   // this device holds the market-data right
    F2MarketDataLockStatusUnlocking = 3,  // a reclaim is on its way to the gateway
};

// Posted on the main thread through the default notification centre after every change of the
// status; its object is the manager (read `status` from it), no user info.
inline constexpr const char* F2MarketDataLockStatusChangedNotification = "F2MarketDataLockStatusChangedNotification";

// The device's view of the user's market-data right (licensed to one place at a time: the
// desktop terminal or this device), one per logged-in session. It tells every screen when the
// status changes, lets the user take the right back ("reclaim": the login password goes to the
// gateway as a terminal lock) and is the transaction layer's market-data policy: for 10 s after
// market data was acquired, locked replies still in flight are resent instead of locking the
// screens again.
//
// Main thread, except `shouldRetryMarketDataTranasactions` and `intervalSinceLastLockRequested`
// (the transaction layer's threads) and `setStatus`, which may be called anywhere and then posts
// its notification on the main queue. Status and its time are read and written together under
// one lock. The password is passed to the transport and never kept: only the screen's completion
// handler is.
class F2MarketDataLockManager : public std::enable_shared_from_this<F2MarketDataLockManager>,
                                public MarketDataLockProvider,
                                public F2PasswordEntryDelegate {
public:
    static constexpr const char* kStandardPrompt =
        "If you choose to continue your terminal will be locked and Kestrolan API sessions will stop.";
    // Locked replies are resent for this long after market data was acquired.
    static constexpr double kRetryWindowSeconds = 10;

    // Over the session's transport (held weakly); status 0, no time, no prompt.
    static std::shared_ptr<F2MarketDataLockManager> create(const std::shared_ptr<TarvoTransport>& transport);
    explicit F2MarketDataLockManager(const std::shared_ptr<TarvoTransport>& transport);
    F2MarketDataLockManager(const F2MarketDataLockManager&) = delete;
    F2MarketDataLockManager& operator=(const F2MarketDataLockManager&) = delete;

    std::int32_t status() const;
    // When the status last changed; none until the first change.
    std::optional<platform::Date> updatedTime() const;
    // Logs "setStatus %d"; on a change stores it with the time and posts the notification (at
    // once on the main thread, else queued to it). The same value changes nothing.
    void setStatus(std::int32_t status);

    // The server says market data is locked: the standard prompt, or the reply's text.
    void marketDataLockRequired();
    void marketDataLockRequired(const std::optional<std::string>& prompt) override;
    // Opens the reclaim dialogue: a new password screen with the prompt, shown by the presenter.
    // Nothing without a presenter (or without a screen maker installed). The status stays.
    void showMarketDataReclaim();
    void setLockStatusToUnknown();
    void setLockStatusToAcquired();
    void logOff();

    // MarketDataLockProvider.
    bool shouldRetryMarketDataTranasactions() override;
    std::int64_t intervalSinceLastLockRequested() override;

    // F2PasswordEntryDelegate: the reclaim round trip, and cancel (the screen is dismissed).
    void passwordEntered(const std::string& password, CompletionHandler completionHandler) override;
    void passwordEntryCancelled() override;

    // Per-user service: nothing to start; stop and wipe forget the session's state (status 0,
    // prompt, screen). Nothing is kept on the device.
    void start() {}
    void stop();
    void wipe() { stop(); }

    std::shared_ptr<F2ReclaimMarketDataPresenter> reclaimPresenter() const { return reclaimPresenter_.lock(); }
    void setReclaimPresenter(const std::shared_ptr<F2ReclaimMarketDataPresenter>& presenter) { reclaimPresenter_ = presenter; }
    std::shared_ptr<TarvoTransport> transport() const { return transport_.lock(); }
    void setTransport(const std::shared_ptr<TarvoTransport>& transport) { transport_ = transport; }
    const std::optional<std::string>& reclaimPrompt() const { return reclaimPrompt_; }
    void setReclaimPrompt(const std::optional<std::string>& prompt) { reclaimPrompt_ = prompt; }
    const std::shared_ptr<F2PasswordEntryScreen>& reclaimViewController() const { return reclaimViewController_; }
    void setReclaimViewController(std::shared_ptr<F2PasswordEntryScreen> screen) { reclaimViewController_ = std::move(screen); }
    std::shared_ptr<F2UsageEventRecorder> metrics() const { return metrics_.lock(); }
    void setMetrics(const std::shared_ptr<F2UsageEventRecorder>& metrics) { metrics_ = metrics; }

private:
    // On the main thread: the transport's answer to the terminal lock.
    void terminalLockAnswered(int connectionError, int resultCode);
    void postStatusChanged();

    mutable std::mutex statusMutex_;  // guards status_ and updatedTime_
    std::int32_t status_ = F2MarketDataLockStatusUnknown;
    std::optional<platform::Date> updatedTime_;

    std::weak_ptr<F2ReclaimMarketDataPresenter> reclaimPresenter_;
    std::weak_ptr<TarvoTransport> transport_;
    std::optional<std::string> reclaimPrompt_;
    std::shared_ptr<F2PasswordEntryScreen> reclaimViewController_;
    std::weak_ptr<F2UsageEventRecorder> metrics_;
};
