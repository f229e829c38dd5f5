#pragma once

#include <memory>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/foundation/NotificationCenter.h"

class F2App;
class F2MessageMailboxTarvoQ;
class F2SettingsServiceNotificationSettingsModel;
class KXATarvoPrefManager;
class MSGStatus;

// Keeps the application icon's badge and the mail app's launcher badge at the inbox's badge count
// while the user wants a badge (0 otherwise), and the inbox queue active exactly while the
// application is in front and the mail app's stack is shown without the menu over it. One per
// signed-in user, made and kept by the message service; main thread only.
class F2MessageBadgeNumberController : public std::enable_shared_from_this<F2MessageBadgeNumberController> {
public:
    static constexpr const char* kShowBadgeCountOnIconKey = "notifications.showBadgeCountOnIcon";

    // Started. With the badge preference on, the icon's badge of the last run stands as the count
    // until the inbox reports its own.
    static std::shared_ptr<F2MessageBadgeNumberController> controllerWithMSGStatus(std::shared_ptr<MSGStatus> status,
                                                                                  const std::shared_ptr<KXATarvoPrefManager>& prefManager,
                                                                                  std::shared_ptr<F2MessageMailboxTarvoQ> inboxTarvoQ);
    F2MessageBadgeNumberController(std::shared_ptr<MSGStatus> status, std::shared_ptr<F2MessageMailboxTarvoQ> inboxTarvoQ);
    ~F2MessageBadgeNumberController();
    F2MessageBadgeNumberController(const F2MessageBadgeNumberController&) = delete;
    F2MessageBadgeNumberController& operator=(const F2MessageBadgeNumberController&) = delete;

    void start();
    void stop();
    bool started() const { return started_; }
    void setMsgApp(const std::shared_ptr<F2App>& app, const std::shared_ptr<F2SettingsServiceNotificationSettingsModel>& settings);
    void updateBadgeNumber();
    void updateQueueActive(bool activeInOS, bool activeInApp);
    bool activeInOS() const;
    bool activeInApp() const;

    const std::shared_ptr<MSGStatus>& msgStatus() const { return msgStatus_; }

private:
    void handleNotification(const platform::Notification& notification);

    std::weak_ptr<F2App> msgApp_;
    std::weak_ptr<F2SettingsServiceNotificationSettingsModel> notificationSettings_;
    std::shared_ptr<MSGStatus> msgStatus_;
    std::shared_ptr<F2MessageMailboxTarvoQ> inboxTarvoQ_;
    bool started_ = false;
    platform::KeyValueObservation badgeCountObservation_;
    platform::KeyValueObservation showBadgeObservation_;
    std::vector<platform::ObserverToken> notificationTokens_;
};
