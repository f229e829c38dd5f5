#pragma once

// Small fakes of what the lock managers reach through hooks: the password screen (made through
// the factory slot), the reclaim and denied-function presenters, the usage-event recorder, and a
// listener of the market-data status notification; and the session's adapter on the transaction
// layer.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Thread.h"
#include "src/settings/Authentication/F2FunctionDeniedPresenter.h"
#include "src/settings/Authentication/F2FunctionReclaimPresenter.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/settings/Authentication/F2PasswordEntryDelegate.h"
#include "src/settings/Authentication/F2PasswordEntryScreen.h"
#include "src/settings/Authentication/F2PasswordEntryScreenFactory.h"
#include "src/settings/Authentication/F2ReclaimMarketDataPresenter.h"
#include "src/settings/Authentication/F2UsageEventRecorder.h"
#include "src/transport/appframe/ITransactionManagerMarketDataLockAdapter.h"

namespace lock_test {

// The password screen as its delegate sees it: typing a password calls the delegate and keeps
// the verdict.
class FakePasswordScreen : public F2PasswordEntryScreen {
public:
    struct Verdict {
        bool success = false;
        std::optional<std::string> message;
    };

    FakePasswordScreen(std::optional<std::string> title, std::optional<std::string> prompt)
        : title(std::move(title)), prompt(std::move(prompt)) {}

    void setDelegate(const std::weak_ptr<F2PasswordEntryDelegate>& newDelegate) override { delegate = newDelegate; }
    void dismiss(bool animated) override {
        ++dismissals;
        dismissedAnimated = animated;
    }

    // OK with a typed password.
    void enter(const std::string& password) {
        auto target = delegate.lock();
        ASSERT_TRUE(target);
        target->passwordEntered(password, [this](bool success, const std::optional<std::string>& message) {
            verdictOnMain = verdictOnMain && platform::isMainThread();
            verdicts.push_back({success, message});
        });
    }
    void cancel() {
        if (auto target = delegate.lock()) target->passwordEntryCancelled();
    }

    std::optional<std::string> title;
    std::optional<std::string> prompt;
    std::weak_ptr<F2PasswordEntryDelegate> delegate;
    std::vector<Verdict> verdicts;
    bool verdictOnMain = true;
    int dismissals = 0;
    bool dismissedAnimated = false;
};

// The user view: presents both managers' screens.
class FakeUserView : public platform::Object,
                     public F2ReclaimMarketDataPresenter,
                     public F2FunctionReclaimPresenter {
public:
    void showReclaimMarketDataViewController(const std::shared_ptr<F2PasswordEntryScreen>& screen) override {
        marketDataScreens.push_back(std::dynamic_pointer_cast<FakePasswordScreen>(screen));
    }
    void showFunctionReclaimViewController(const std::shared_ptr<F2PasswordEntryScreen>& screen) override {
        functionScreens.push_back(std::dynamic_pointer_cast<FakePasswordScreen>(screen));
    }
    std::vector<std::shared_ptr<FakePasswordScreen>> marketDataScreens;
    std::vector<std::shared_ptr<FakePasswordScreen>> functionScreens;
};

// A screen with a function-locked overlay.
class FakeLockedScreen : public platform::Object, public F2FunctionDeniedPresenter {
public:
    void hideDeniedFunctionView(bool animated) override {
        ++hides;
        hiddenAnimated = animated;
    }
    int hides = 0;
    bool hiddenAnimated = false;
};

class FakeMetrics : public F2UsageEventRecorder {
public:
    void logUsageEventWithType(int type, const std::string& eventName, const std::string& eventArg) override {
        events.push_back(std::to_string(type) + ":" + eventName + ":" + eventArg);
    }
    std::vector<std::string> events;
};

// Every status the manager's notification carried, with whether it came on the main thread.
class StatusListener {
public:
    explicit StatusListener(const std::shared_ptr<F2MarketDataLockManager>& manager)
        : token_(platform::NotificationCenter::defaultCenter().addObserver(
              F2MarketDataLockStatusChangedNotification,
              [this](const platform::Notification& notification) {
                  auto poster = std::static_pointer_cast<const F2MarketDataLockManager>(notification.object);
                  statuses.push_back(poster->status());
                  onMain = onMain && platform::isMainThread();
              },
              manager)) {}

    std::vector<std::int32_t> statuses;
    bool onMain = true;

private:
    platform::ObserverToken token_;
};

// Installs a screen maker that makes fake screens for the test and clears it afterwards.
class PasswordScreens {
public:
    PasswordScreens() {
        F2PasswordEntryScreenFactory::install(
            [](const std::optional<std::string>& title, const std::optional<std::string>& prompt) {
                return std::make_shared<FakePasswordScreen>(title, prompt);
            });
    }
    ~PasswordScreens() { F2PasswordEntryScreenFactory::install(nullptr); }
    PasswordScreens(const PasswordScreens&) = delete;
    PasswordScreens& operator=(const PasswordScreens&) = delete;
};

// What the session installs on the transaction layer: the manager's policy, the lock request
// moved to the main thread without waiting.
class SessionLockAdapter : public ITransactionManagerMarketDataLockAdapter {
public:
    explicit SessionLockAdapter(std::weak_ptr<F2MarketDataLockManager> manager) : manager_(std::move(manager)) {}
    bool shouldRetryMarketDataTransactions() override {
        auto manager = manager_.lock();
        return manager && manager->shouldRetryMarketDataTranasactions();
    }
    int intervalSinceLastLockRequested() override {
        auto manager = manager_.lock();
        return manager ? static_cast<int>(manager->intervalSinceLastLockRequested()) : 0;
    }
    void notifyNeedsMarketDataLock(const std::string& message) override {
        platform::dispatch::Queue::main()->async([weak = manager_, message] {
            if (auto manager = weak.lock()) manager->marketDataLockRequired(message);
        });
    }

private:
    std::weak_ptr<F2MarketDataLockManager> manager_;
};

}  // namespace lock_test
