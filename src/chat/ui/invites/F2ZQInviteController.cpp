/*
 * Builds a contact selection screen around one chat room, shows it as a popover or a modal sheet,
 * and closes it once a choice has been handled. Starting an invite stores the sender, then builds
 * the selector, then presents it; that order matters because presenting reads the stored sender
 * for its anchor. The room travels inside the selection callbacks and is not kept by the
 * controller, while the callbacks reach the controller through a weak reference. Opening a room is
 * a separate path that closes the screen and then runs a segue on the presenter's app stack.
 */
#include "src/chat/ui/invites/F2ZQInviteController.h"

#include <stdexcept>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "src/chat/app/F2ZQSessionModel.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/users/ChatUserNameInfo.h"
#include "src/chat/ui/F2ZQSegueFactory.h"
#include "src/chat/ui/F2ZQUI.h"
#include "src/chat/ui/invites/F2ZQInviteSelectorFactory.h"
#include "src/contacts/ui/F2ContactSelectionViewController.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/uihelpers/Layout/F2StackItemNavigationController.h"

namespace ui = platform::ui;

namespace {

// The room invites the user; a user the info cannot describe (no id, no name) is refused.
bool inviteIntoRoom(const std::shared_ptr<TransientChatRoom>& room, int uuid, const std::string& name, int presence) {
    // Zero counts as no user id, so such a choice ends in the refusal alert before a user info is
    // built.
    if (!room || uuid == 0) return false;
    // A std::exception from building the user info or from the invite itself becomes false, so
    // both callbacks have a single failure path, the alert.
    try {
        room->inviteWithUserInfo(std::make_shared<ChatUserNameInfo>(uuid, name, "", static_cast<ChatUserStatus::Value>(presence), true));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void refuseInvitee() { F2AlertView::showTitle(F2ZQInviteController::kInvalidTitle, F2ZQInviteController::kInvalidMessage, "Ok", {}); }

}  // namespace

std::shared_ptr<F2ZQInviteController> F2ZQInviteController::zqInviteControllerWithZqSession(
    std::shared_ptr<F2ZQSessionModel> session, const std::shared_ptr<F2UserContext>& userContext,
    const std::shared_ptr<ui::ViewController>& viewController) {
    auto controller = std::make_shared<F2ZQInviteController>(std::move(session), userContext, viewController);
    // The weak self can only be set once a shared_ptr owns the controller, which is too late for
    // the constructor. The callbacks and the Cancel button close the screen through it, so a
    // controller that is to close its own screen has to come from this function.
    controller->self_ = controller;
    return controller;
}

// The user context may be null: the segue factory is then null too, and opening a room only closes
// the screen. The presenter is held weakly, so the controller does not keep its view controller
// alive.
F2ZQInviteController::F2ZQInviteController(std::shared_ptr<F2ZQSessionModel> session, const std::shared_ptr<F2UserContext>& userContext,
                                           const std::shared_ptr<ui::ViewController>& viewController)
    : inviteSelectorFactory_(F2ZQInviteSelectorFactory::initWithUserContext(userContext)),
      session_(std::move(session)),
      segueFactory_(userContext ? userContext->zqSegueFactory() : nullptr),
      viewController_(viewController) {}

void F2ZQInviteController::initiateInviteForTransientChatroom(const std::shared_ptr<TransientChatRoom>& room,
                                                              const std::shared_ptr<platform::Object>& sender) {
    if (!room || !room->isActive()) return;
    sender_ = sender;
    presentContactSelector(contactSelectorForInviteOnTransiteChatRoom(room));
}

std::shared_ptr<F2ContactSelectionViewController> F2ZQInviteController::contactSelectorForInviteOnTransiteChatRoom(
    const std::shared_ptr<TransientChatRoom>& room) {
    // The controller holds the screen in selector_, so a strong capture in callbacks that the
    // screen keeps would tie the two together in a cycle. The room is captured strongly and lives
    // at least as long as the callbacks.
    std::weak_ptr<F2ZQInviteController> weak = self_;
    return inviteSelectorFactory_->contactSelectorForInvite(
        [room, weak](const std::shared_ptr<const MSG::cContact>& contact, int presence) {
            // The address book list offers groups as well as service users, so the kind is checked
            // again here: a group that is not itself a service user gets the alert.
            if (contact && contact->isKestrolanUser()) {
                if (!inviteIntoRoom(room, static_cast<int>(contact->getUUID()), contact->getFullName(), presence)) refuseInvitee();
            } else {
                refuseInvitee();
            }
            // Runs after success and refusal alike. If the controller is already gone, the invite
            // has still been made and only the closing is skipped.
            if (auto self = weak.lock()) self->dismissContactSelector(nullptr);
        },
        [room, weak](const MSG::cPersonage& person) {
            // A directory entry needs no check of its kind; a zero id or a failed invite is what
            // refuses it.
            if (!inviteIntoRoom(room, static_cast<int>(person.uuid.value), person.name, person.presence)) refuseInvitee();
            if (auto self = weak.lock()) self->dismissContactSelector(nullptr);
        },
        kTitle);
}

void F2ZQInviteController::presentContactSelector(const std::shared_ptr<F2ContactSelectionViewController>& selector) {
    // Stored before the null check, so passing null also clears a selector kept from an earlier
    // call.
    selector_ = selector;
    if (!selector) return;
    auto navigation = F2StackItemNavigationController::create(selector);
    selector->view()->setAutoresizingMask(ui::AutoresizingMask::None);
    navigation->view()->setAutoresizingMask(ui::AutoresizingMask::None);
    const auto presenter = viewController_.lock();
    if (F2ZQUI::isPad()) {
        const auto up = static_cast<unsigned>(ui::PopoverArrowDirection::Up);
        // The sender's type decides the anchor. A null sender fails both casts and ends like any
        // other unusable one.
        if (const auto item = std::dynamic_pointer_cast<ui::BarButtonItem>(sender_)) {
            F2PopoverController::presentViewController(navigation, item, up, true);
        } else if (const auto actionItem = std::dynamic_pointer_cast<F2ActionItem>(sender_)) {
            F2PopoverController::presentViewController(navigation, actionItem, up, true);
        }
        // Any other sender gives no anchor the popover could point at: nothing is shown.
        return;
    }
    // The button belongs to the selector's navigation item and the controller holds the selector,
    // so the handler captures the controller weakly for the same reason as the selection
    // callbacks.
    std::weak_ptr<F2ZQInviteController> weak = self_;
    selector->navigationItem()->setRightBarButtonItem(ui::BarButtonItem::create("Cancel", ui::BarButtonItemStyle::Bordered, [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->dismissContactSelector(nullptr);
    }));
    navigation->setModalPresentationStyle(ui::ModalPresentationStyle::FormSheet);
    // With the presenter gone there is nothing to present on, and the call ends quietly.
    if (presenter) presenter->presentViewController(navigation, true);
}

// No reference to the popover is kept, so on the pad the visible one is looked up. On the phone
// the presenter is asked to dismiss only while it presents something, so a repeated call does
// nothing more there.
void F2ZQInviteController::dismissContactSelector(const std::shared_ptr<platform::Object>&) {
    if (F2ZQUI::isPad()) {
        if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
    } else if (const auto presenter = viewController_.lock(); presenter && presenter->presentedViewController()) {
        presenter->dismissViewController(true);
    }
    selector_.reset();
}

void F2ZQInviteController::openTransientChatRoom(const std::shared_ptr<TransientChatRoom>& room) {
    if (!room) return;
    // The selection screen is closed first, so the segue does not start with it still in front.
    // Without a segue or an app stack, closing is all that happens.
    dismissContactSelector(nullptr);
    const auto presenter = viewController_.lock();
    const auto segue = segueFactory_ ? segueFactory_->segueForExistingTransientChatRoom(room) : nullptr;
    const auto stack = presenter ? F2ViewControllerAppStack::appStack(presenter) : nullptr;
    if (segue && stack) stack->performSegue(segue, true);
}
