/*
 * Turns two kinds of events into two outputs: count and settings changes become badge numbers, and
 * application and menu notifications become the inbox queue's active flag. The factory seeds the
 * count and then starts the observations, while setMsgApp supplies the app and the settings model
 * later, both held weakly. Until it does, updateBadgeNumber works out 0 and activeInApp gives
 * false. The callbacks lock a weak pointer first, so one that arrives after the controller's end
 * does nothing.
 */
#include "src/mail/ui/app/F2MessageBadgeNumberController.h"

#include "platform/app/Application.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/Message/Model/F2MessageMailboxTarvoQ.h"
#include "src/mail/ui/MSGStatus.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModel.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/userviews/user/F2UserViewController.h"

namespace {

// The first character that is not a space, plus or zero decides. " +07" is true through the 7,
// while "-1" is false because of the minus.
bool flagFromText(const std::string& text) {
    for (const char c : text) {
        if (c == ' ' || c == '+' || c == '0') continue;
        return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
    }
    // Reached for empty text and for text of nothing but skipped characters, such as "000".
    return false;
}

// Clamps instead of wrapping: -3 gives 0, and 5000000000 gives 4294967295.
std::uint32_t nonNegative(std::int64_t number) { return number > 0 ? static_cast<std::uint32_t>(std::min<std::int64_t>(number, UINT32_MAX)) : 0; }

}  // namespace

std::shared_ptr<F2MessageBadgeNumberController> F2MessageBadgeNumberController::controllerWithMSGStatus(
    std::shared_ptr<MSGStatus> status, const std::shared_ptr<KXATarvoPrefManager>& prefManager,
    std::shared_ptr<F2MessageMailboxTarvoQ> inboxTarvoQ) {
    auto controller = std::make_shared<F2MessageBadgeNumberController>(std::move(status), std::move(inboxTarvoQ));
    const auto text = prefManager ? prefManager->valueForPrefKeyDict(platform::Value::dictionary({{kShowBadgeCountOnIconKey, true}}))
                                  : std::nullopt;
    // The seed is set before start() observes "badgeCount". Set afterwards, it could lead to
    // updateBadgeNumber, which has no settings yet and would write 0 over the very number read
    // here.
    if (text && flagFromText(*text) && controller->msgStatus_) {
        const auto number = platform::Application::shared().applicationIconBadgeNumber();
        KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "F2MessageBadgeNumberController init UIApplication applicationIconBadgeNumber:%d",
                    static_cast<int>(number));
        controller->msgStatus_->setBadgeCount(nonNegative(number));
    }
    // Starting is a step of its own because weak_from_this() is empty inside a constructor; the
    // callbacks would then lock nothing.
    controller->start();
    return controller;
}

F2MessageBadgeNumberController::F2MessageBadgeNumberController(std::shared_ptr<MSGStatus> status,
                                                               std::shared_ptr<F2MessageMailboxTarvoQ> inboxTarvoQ)
    : msgStatus_(std::move(status)), inboxTarvoQ_(std::move(inboxTarvoQ)) {}

// The weak pointers can no longer be locked at this point, so a notification arriving during
// stop() is ignored.
F2MessageBadgeNumberController::~F2MessageBadgeNumberController() { stop(); }

// A second call returns at once, so there is one set of observers. The observation of
// "showBadgeOnAppIcon" is not made here but in setMsgApp, which has to be called again after a
// stop and restart.
void F2MessageBadgeNumberController::start() {
    if (started_) return;
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "F2MessageBadgeNumberController start");
    started_ = true;
    std::weak_ptr<F2MessageBadgeNumberController> weak = weak_from_this();
    if (msgStatus_) {
        badgeCountObservation_ = msgStatus_->keyValueObservable().observe("badgeCount", [weak](const platform::KeyValueChange&) {
            if (const auto self = weak.lock()) self->updateBadgeNumber();
        });
    }
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const char* name : {platform::Application::kDidBecomeActiveNotification, platform::Application::kWillResignActiveNotification,
                             platform::Application::kDidEnterBackgroundNotification, F2UserViewControllerDidChangeAppStackNotification,
                             F2UserViewControllerWillShowMenuNotification, F2UserViewControllerWillDismissMenuNotification}) {
        notificationTokens_.push_back(center.addObserver(name, [weak](const platform::Notification& notification) {
            if (const auto self = weak.lock()) self->handleNotification(notification);
        }));
    }
}

void F2MessageBadgeNumberController::stop() {
    if (!started_) return;
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "F2MessageBadgeNumberController stop");
    started_ = false;
    notificationTokens_.clear();
    showBadgeObservation_.reset();
    // Forgotten with its observation: the app set up next hands over the same settings, which
    // must then be observed again.
    notificationSettings_.reset();
    badgeCountObservation_.reset();
}

// May be called repeatedly: the same settings object keeps its observation, and a different one
// replaces it. The app is replaced in either case.
void F2MessageBadgeNumberController::setMsgApp(const std::shared_ptr<F2App>& app,
                                               const std::shared_ptr<F2SettingsServiceNotificationSettingsModel>& settings) {
    msgApp_ = app;
    if (settings != notificationSettings_.lock()) {
        // The old observation is dropped even when the new settings are null, so a former model
        // can no longer trigger an update.
        showBadgeObservation_.reset();
        notificationSettings_ = settings;
        if (settings) {
            std::weak_ptr<F2MessageBadgeNumberController> weak = weak_from_this();
            showBadgeObservation_ = settings->keyValueObservable().observe("showBadgeOnAppIcon", [weak](const platform::KeyValueChange&) {
                if (const auto self = weak.lock()) self->updateBadgeNumber();
            });
        }
    }
    // Brings a newly set app up to the present count, since observers report later changes. This
    // writes the app's own badge and leaves the application icon to updateBadgeNumber.
    if (app && settings && settings->showBadgeOnAppIcon() && msgStatus_) {
        KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "F2MessageBadgeNumberController setMsgApp %d", msgStatus_->badgeCount());
        app->setAppIconBadgeNumber(static_cast<std::uint32_t>(msgStatus_->badgeCount()));
    }
}

void F2MessageBadgeNumberController::updateBadgeNumber() {
    // Without the notification settings nobody asked for a badge.
    const auto settings = notificationSettings_.lock();
    // With a count of 5 and the setting on, both badges get 5. With the setting off, the settings
    // gone or no status, both get 0, which clears a number shown earlier.
    const std::uint32_t count =
        settings && settings->showBadgeOnAppIcon() && msgStatus_ ? static_cast<std::uint32_t>(msgStatus_->badgeCount()) : 0;
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "F2MessageBadgeNumberController updateBadgeNumber %u", count);
    platform::Application::shared().setApplicationIconBadgeNumber(count);
    // The icon is written first and does not depend on the app, which may already be gone.
    if (const auto app = msgApp_.lock()) app->setAppIconBadgeNumber(count);
}

// Both halves must hold. Callers pass them in because a notification often knows one half better
// than the current state does.
void F2MessageBadgeNumberController::updateQueueActive(bool activeInOS, bool activeInApp) {
    const bool active = activeInOS && activeInApp;
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "F2MessageBadgeNumberController inbox active:%d", active ? 1 : 0);
    if (inboxTarvoQ_) inboxTarvoQ_->setQueueActive(active);
}

bool F2MessageBadgeNumberController::activeInOS() const {
    return platform::Application::shared().state() == platform::Application::State::Active;
}

// False before setMsgApp and after the app has been destroyed, which keeps the queue inactive in
// both cases.
bool F2MessageBadgeNumberController::activeInApp() const {
    const auto app = msgApp_.lock();
    return app && app->appStackState() == F2AppStackStateActive;
}

void F2MessageBadgeNumberController::handleNotification(const platform::Notification& notification) {
    const auto& name = notification.name;
    const auto* appName = notification.userInfo.find(F2UserViewControllerAppStackNameUserInfoKey);
    // A missing or non-string name counts as mail not shown: a stack change then deactivates the
    // queue, and menu notifications are ignored.
    const bool mailShown = appName && appName->isString() && appName->stringValue() == kF2AppNameMessage;
    if (name == platform::Application::kDidBecomeActiveNotification) {
        KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "UIApplication applicationIconBadgeNumber:%d msgStatus badgeNumber:%d",
                    static_cast<int>(platform::Application::shared().applicationIconBadgeNumber()), msgStatus_ ? msgStatus_->badgeCount() : 0);
        updateQueueActive(true, activeInApp());
    } else if (name == platform::Application::kWillResignActiveNotification || name == platform::Application::kDidEnterBackgroundNotification) {
        // The event itself supplies false, because state() may still report Active while the
        // application is about to resign.
        updateQueueActive(false, activeInApp());
    } else if (name == F2UserViewControllerDidChangeAppStackNotification) {
        // The new stack's name decides here, without asking the app for its stack state.
        updateQueueActive(activeInOS(), mailShown);
    } else if (name == F2UserViewControllerWillShowMenuNotification) {
        // A menu over another app's stack changes nothing for the inbox, so it is passed over,
        // here and on dismissal.
        if (mailShown) updateQueueActive(activeInOS(), false);
    } else if (name == F2UserViewControllerWillDismissMenuNotification) {
        if (mailShown) updateQueueActive(activeInOS(), true);
    }
}
