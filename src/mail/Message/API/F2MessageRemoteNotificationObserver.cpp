/*
 * Listens for remote-notification posts, picks out the mail ones and plays the sound they name
 * unless the mail app is in front. The factory makes the shared object first and subscribes
 * afterwards, since the subscription needs a weak pointer to it. A notification passes the
 * filters, then the two queries, then playSound, which reuses the last system sound id while the
 * name resolves to the same file.
 */
#include "src/mail/Message/API/F2MessageRemoteNotificationObserver.h"

#include "platform/app/SystemSounds.h"
#include "platform/foundation/Bundle.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoNotify/TarvoNotifyManager.h"

std::shared_ptr<F2MessageRemoteNotificationObserver> F2MessageRemoteNotificationObserver::observer() {
    auto observer = std::make_shared<F2MessageRemoteNotificationObserver>();
    observer->startObserving();
    return observer;
}

void F2MessageRemoteNotificationObserver::startObserving() {
    std::weak_ptr<F2MessageRemoteNotificationObserver> weak = shared_from_this();
    token_ = platform::NotificationCenter::defaultCenter().addObserver(
        TarvoNotifyManager::kDidReceiveRemoteNotification, [weak](const platform::Notification& notification) {
            if (const auto self = weak.lock()) self->didReceiveRemoteNotification(notification);
        });
}

F2MessageRemoteNotificationObserver::~F2MessageRemoteNotificationObserver() {
    token_.reset();
    if (soundFileId_) platform::SystemSounds::disposeSystemSoundID(soundFileId_);
}

void F2MessageRemoteNotificationObserver::setMenuShowingQuery(MenuShowingQuery query) {
    std::lock_guard lock(observerMutex_);
    menuShowing_ = std::move(query);
}

void F2MessageRemoteNotificationObserver::setAppStackStateQuery(AppStackStateQuery query) {
    std::lock_guard lock(observerMutex_);
    appStackState_ = std::move(query);
}

void F2MessageRemoteNotificationObserver::didReceiveRemoteNotification(const platform::Notification& notification) {
    if (notification.name != TarvoNotifyManager::kDidReceiveRemoteNotification) return;
    const platform::Value* command = notification.userInfo.find("command");
    // rfind with position 0 is a prefix test: "MSG1" and "MSG12" pass, "XMSG1" does not.
    if (!command || !command->isString() || command->stringValue().rfind("MSG1", 0) != 0) return;
    const platform::Value* aps = notification.userInfo.find("aps");
    const platform::Value* sound = aps ? aps->find("sound") : nullptr;
    if (!sound || !sound->isString() || sound->stringValue().empty()) return;
    MenuShowingQuery menuShowing;
    AppStackStateQuery appStackState;
    {
        // The queries are copied out and called unlocked, so one that calls a setter of this
        // object cannot block on the mutex.
        std::lock_guard lock(observerMutex_);
        menuShowing = menuShowing_;
        appStackState = appStackState_;
    }
    const bool menu = menuShowing && menuShowing();
    const int state = appStackState ? appStackState() : 0;
    // An unset query counts as menu hidden or state 0. State 2 with the menu hidden is the one
    // silent case; state 2 with the menu shown, or state 1, plays.
    if (menu || state != 2) playSound(sound->stringValue());
}

void F2MessageRemoteNotificationObserver::playSound(const std::string& soundName) {
    const auto path = platform::Bundle::main().pathForResource(soundName);
    if (!path) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "F2MessageRemoteNotificationObserver playSound: %s not found",
                    soundName.c_str());
        return;
    }
    std::uint32_t id = 0;
    {
        std::lock_guard lock(observerMutex_);
        // A repeated sound keeps its id. A new path disposes the old id before another is created,
        // so at most one is held.
        if (lastPlayedURL_ != path) {
            if (lastPlayedURL_ && soundFileId_) platform::SystemSounds::disposeSystemSoundID(soundFileId_);
            std::int32_t error = 0;
            soundFileId_ = platform::SystemSounds::createSystemSoundID(*path, error);
            KXLOG_INFO(KXConsoleCategory::MESSAGE, "F2MessageRemoteNotificationObserver playSound: created sound id for %s",
                       path->filename().string().c_str());
            lastPlayedURL_ = path;
        }
        id = soundFileId_;
    }
    if (id) platform::SystemSounds::play(id);
}
