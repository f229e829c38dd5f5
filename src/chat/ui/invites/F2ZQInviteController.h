#pragma once

#include <memory>

#include "platform/foundation/Object.h"

class F2ContactSelectionViewController;
class F2UserContext;
class F2ZQInviteSelectorFactory;
class F2ZQSegueFactory;
class F2ZQSessionModel;
class TransientChatRoom;
namespace platform::ui {
class ViewController;
}

// Invites one more person into an active open chat: "Invite Contact" over the address book and
// the directory (in a popover from the sender on the pad, a modal form sheet with "Cancel" on the
// phone); the choice, when a user of the service, is invited into the room, anybody else is
// refused with an alert; the screen closes after any choice. Main thread.
class F2ZQInviteController {
public:
    static constexpr const char* kTitle = "Invite Contact";
    static constexpr const char* kInvalidTitle = "Invalid recipient.";
    static constexpr const char* kInvalidMessage = "Only Kestrolan users may be invited to an ZQ chat.";

    static std::shared_ptr<F2ZQInviteController> zqInviteControllerWithZqSession(
        std::shared_ptr<F2ZQSessionModel> session, const std::shared_ptr<F2UserContext>& userContext,
        const std::shared_ptr<platform::ui::ViewController>& viewController);
    F2ZQInviteController(std::shared_ptr<F2ZQSessionModel> session, const std::shared_ptr<F2UserContext>& userContext,
                         const std::shared_ptr<platform::ui::ViewController>& viewController);

    // The sender is a bar button item or an F2ActionItem (the pad's popover anchor; on the pad any
    // other sender shows nothing); an inactive room shows nothing.
    void initiateInviteForTransientChatroom(const std::shared_ptr<TransientChatRoom>& room,
                                            const std::shared_ptr<platform::Object>& sender);
    void dismiss() { dismissContactSelector(nullptr); }
    void dismissContactSelector(const std::shared_ptr<platform::Object>& sender);
    void openTransientChatRoom(const std::shared_ptr<TransientChatRoom>& room);
    void presentContactSelector(const std::shared_ptr<F2ContactSelectionViewController>& selector);
    std::shared_ptr<F2ContactSelectionViewController> contactSelectorForInviteOnTransiteChatRoom(
        const std::shared_ptr<TransientChatRoom>& room);
    const std::shared_ptr<F2ContactSelectionViewController>& contactSelectionViewController() const { return selector_; }

private:
    std::shared_ptr<F2ZQInviteSelectorFactory> inviteSelectorFactory_;
    std::shared_ptr<F2ZQSessionModel> session_;
    std::shared_ptr<F2ZQSegueFactory> segueFactory_;
    std::weak_ptr<platform::ui::ViewController> viewController_;
    std::shared_ptr<platform::Object> sender_;
    std::shared_ptr<F2ContactSelectionViewController> selector_;
    std::weak_ptr<F2ZQInviteController> self_;
};
