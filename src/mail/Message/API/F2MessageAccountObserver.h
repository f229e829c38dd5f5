#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/KeyValueObserving.h"
#include "src/mail/MSG/UIBackend/KXASharedMessageManager.h"

class F2MessageNotifications;

// Follows the user's primary shared mailbox: `primarySharedMessageAccount` is its owner number,
// none until the shared-mailbox manager reports one. Any number of watchers (every shared-mailbox
// message-list widget on the home screen) hear of real changes only, each until its own
// observation ends. Main thread, as the manager reports.
class F2MessageAccountObserver : public KXASharedMessageManagerObserver,
                                 public std::enable_shared_from_this<F2MessageAccountObserver> {
public:
    using Watcher = std::function<void(std::optional<std::uint32_t> primary)>;

    static std::shared_ptr<F2MessageAccountObserver> initWithNotifications(std::weak_ptr<F2MessageNotifications> notifications);
    explicit F2MessageAccountObserver(std::weak_ptr<F2MessageNotifications> notifications)
        : notifications_(std::move(notifications)) {}
    ~F2MessageAccountObserver() override;

    // Observes the manager (held weakly) and reads it at once.
    void startObservingSharedMessageManager(const std::shared_ptr<KXASharedMessageManager>& manager);
    void smsgManagerDataUpdated(KXASharedMessageManager& manager) override;
    std::optional<std::uint32_t> primarySharedMessageAccount() const { return primary_; }
    static constexpr const char* kPrimarySharedMessageAccountKey = "primarySharedMessageAccount";
    // Watches `primarySharedMessageAccount` until the returned observation ends; other watchers
    // are left alone.
    [[nodiscard]] platform::KeyValueObservation observePrimarySharedMessageAccount(Watcher watcher);

private:
    const std::weak_ptr<F2MessageNotifications> notifications_;
    std::weak_ptr<KXASharedMessageManager> sharedMessageManager_;
    std::optional<std::uint32_t> primary_;
    platform::KeyValueObservable observable_;
};
