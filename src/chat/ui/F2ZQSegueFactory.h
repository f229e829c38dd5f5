#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

class F2ChatRoomSwipeViewController;
class F2Segue;
class F2UserContext;
class F2ZQChatLandingViewController;
class F2ZQSignInTracker;
class IZQNotifier;
class PersistentChatRoom;
class TransientChatRoom;
namespace MSG {
class cPersonage;
}

// Builds every segue into the chat and the chat screens they open: the landing screen, existing
// rooms, a room another user started, new chats, the app's launch. Every segue asks for a sign-in
// when the chat is signed out; those that need a session show the sign-in launcher first and do
// their work once signed in. One per user, made by the user's chat set-up; after `resetNotifier`
// none of its segues may be performed. Main thread only.
class F2ZQSegueFactory : public platform::Object {
public:
    static constexpr const char* kPersistentType = "PERSISTENT";
    static constexpr const char* kTransientType = "TRANSIENT";
    static constexpr const char* kRoomGoneTitle = "The room you have tried to open no longer exists.";
    // "%@" is the initiator's name, capitalised.
    static constexpr const char* kOpenFailedFormat = "Opening chat with %@ has failed. Please check your connection and try again.";
    static constexpr double kUnknownRoomWaitSeconds = 2.0;

    static std::shared_ptr<F2ZQSegueFactory> initWithZQSignInTracker(std::shared_ptr<F2ZQSignInTracker> tracker,
                                                                     std::shared_ptr<IZQNotifier> notifier,
                                                                     const std::shared_ptr<F2UserContext>& userContext);
    F2ZQSegueFactory(std::shared_ptr<F2ZQSignInTracker> tracker, std::shared_ptr<IZQNotifier> notifier,
                     const std::shared_ptr<F2UserContext>& userContext);

    std::shared_ptr<F2UserContext> userContext() const { return userContext_.lock(); }
    const std::shared_ptr<F2ZQSignInTracker>& signInTracker() const { return tracker_; }
    const std::shared_ptr<IZQNotifier>& notifier() const { return notifier_; }
    void resetNotifier();
    void clearNotificationsAndInitiateSignIn();

    // Screens.
    std::shared_ptr<F2ZQChatLandingViewController> chatLandingViewControllerWithAcceptDeclineChat(
        const std::optional<std::string>& roomId);
    std::shared_ptr<F2ChatRoomSwipeViewController> chatRoomViewControllerForRoom(const std::string& roomId, const std::string& type);
    std::shared_ptr<F2ChatRoomSwipeViewController> chatRoomViewControllerForTransientChatRoom(
        const std::shared_ptr<TransientChatRoom>& room);
    std::shared_ptr<F2ChatRoomSwipeViewController> chatRoomViewControllerForPersistentChatRoom(
        const std::shared_ptr<PersistentChatRoom>& room);

    // Segues.
    std::shared_ptr<F2Segue> segueForChatLandingWithAcceptDeclineChat(const std::optional<std::string>& roomId);
    std::shared_ptr<F2Segue> segueForChatLanding() { return segueForChatLandingWithAcceptDeclineChat(std::nullopt); }
    // Type 0 a transient room, any other a persistent one.
    std::shared_ptr<F2Segue> segueForExistingChatRoom(const std::string& roomId, int type);
    std::shared_ptr<F2Segue> segueForExistingTransientChatRoom(const std::shared_ptr<TransientChatRoom>& room);
    std::shared_ptr<F2Segue> segueForExistingPersistentChatRoom(const std::shared_ptr<PersistentChatRoom>& room);
    std::shared_ptr<F2Segue> segueForOldChatRoomWithRoomId(const std::string& roomId, std::uint32_t initiatorUuid,
                                                           const std::string& initiatorName);
    std::shared_ptr<F2Segue> segueForNewChatRoomWithContactUuid(std::uint32_t uuid, const std::optional<std::string>& spdl,
                                                                const std::optional<std::string>& content, bool modal);
    std::shared_ptr<F2Segue> segueForNewChatRoomWithContent(const std::string& content);
    std::shared_ptr<F2Segue> segueForNewChatRoomWithContactUuid(std::uint32_t uuid, const std::optional<std::string>& spdl);
    std::shared_ptr<F2Segue> segueForNewChatRoomWithRecipient(const std::shared_ptr<MSG::cPersonage>& recipient);
    // A person of the user's contacts, else the launch segue.
    std::shared_ptr<F2Segue> segueForNewChatRoomWithContactUuid(std::uint32_t uuid);
    std::shared_ptr<F2Segue> segueForNewChatRoomWithContactAlias(const std::optional<std::string>& alias);

    // Shows the sign-in launcher in `performed`'s stack, which performs `segue` once signed in.
    static void performSegueAfterSigningIn(const std::shared_ptr<F2Segue>& segue, F2Segue& performed);
    static std::shared_ptr<F2Segue> launchSegue();

private:
    std::shared_ptr<F2ZQSegueFactory> self();
    // The outer segue of the work that needs a session: sign in first, then `inner`.
    std::shared_ptr<F2Segue> behindSignInLauncher(bool requiresDefaultApp, std::function<void(F2Segue&)> work);

    std::shared_ptr<F2ZQSignInTracker> tracker_;
    std::shared_ptr<IZQNotifier> notifier_;
    std::weak_ptr<F2UserContext> userContext_;
};
