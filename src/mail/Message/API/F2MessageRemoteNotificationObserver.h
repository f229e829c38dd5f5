#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/NotificationCenter.h"

// Plays the sound of a mail push ("command" beginning with "MSG1", "aps"/"sound" naming a file
// of the bundle) that arrives while the application runs, unless the mail app is in front without
// the menu shown. One system sound id is kept at a time. The two questions are slots: the user's
// root screen answers whether its menu shows, the mail app its stack state (0 not loaded, 1 loaded,
// 2 in front); unanswered, the sound plays.
class F2MessageRemoteNotificationObserver : public std::enable_shared_from_this<F2MessageRemoteNotificationObserver> {
public:
    using MenuShowingQuery = std::function<bool()>;
    using AppStackStateQuery = std::function<int()>;

    static std::shared_ptr<F2MessageRemoteNotificationObserver> observer();
    F2MessageRemoteNotificationObserver() = default;
    ~F2MessageRemoteNotificationObserver();

    void setMenuShowingQuery(MenuShowingQuery query);
    void setAppStackStateQuery(AppStackStateQuery query);

    void didReceiveRemoteNotification(const platform::Notification& notification);
    void playSound(const std::string& soundName);

private:
    void startObserving();

    mutable std::mutex observerMutex_;  // guards every field below
    MenuShowingQuery menuShowing_;
    AppStackStateQuery appStackState_;
    std::optional<std::filesystem::path> lastPlayedURL_;
    std::uint32_t soundFileId_ = 0;
    platform::ObserverToken token_;
};
