/*
 * Runs the chat screen of a room made on the fly, from choosing people to talking and inviting
 * more. While the room is uninitiated a panel with a To: field and a contact list covers the
 * transcript; the first Send copies the field into the room's invitees and marks the room as being
 * prepared, and the room's callbacks then either file the held text and drop the panel or hand
 * Send back. The same panel is reused for later invitations. Invitees live in the field while the
 * screen shows and are parked on the room when it goes. Pad and phone take separate branches
 * throughout.
 */
#include "src/chat/ui/chatroom/F2TransientChatRoomController.h"

#include <algorithm>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Value.h"
#include "platform/text/Strings.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "src/chat/app/F2ChatListModel.h"
#include "src/chat/app/F2ZQSessionModel.h"
#include "src/chat/core/rooms/CocoaTransientChatRoomListener.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/rooms/messages/IChatMessageFactory.h"
#include "src/chat/core/session/ZQSession.h"
#include "src/chat/core/users/ChatRoomUser.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/core/users/IChatUserInfo.h"
#include "src/chat/ui/F2ChatRoomSwipeViewController.h"
#include "src/chat/ui/F2ZQUI.h"
#include "src/chat/ui/chatroom/users/F2UserOverlayViewController.h"
#include "src/chat/ui/invites/F2InviteSelectionView.h"
#include "src/chat/ui/invites/F2ZQInputField.h"
#include "src/contacts/F2ContactListBlockComparator.h"
#include "src/contacts/F2ContactListBlockFilter.h"
#include "src/contacts/F2SortedContactList.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/mail/ui/reader/F2MessagePresenceButton.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/navigation/F2ModalNavigationController.h"
#include "src/shell/F2AppStackItem/F2NavigationItemAdditions.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/userviews/stacks/F2AppStackModalContainer.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/uihelpers/BlockingView/F2BlockingView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "src/chat/ui/chatroom/F2ChatRoomView.h"
#include "src/chat/ui/chatroom/users/F2ChatUserListModel.h"
#include "src/chat/ui/chatroom/users/F2ChatUserListView.h"
#include "src/chat/ui/chatroom/users/F2ChatUserOverlayController.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/theme/Utility/KXKeyboard.h"

namespace ui = platform::ui;
using F2NavigationItemAdditions::f2AddLeftBarButtonItem;
using F2NavigationItemAdditions::f2RemoveLeftBarButtonItem;

namespace {

// Builds a sentence from one of three patterns by the number of names. None gives an empty string,
// which callers take as nothing to show. From four names on, the third slot becomes a count: five
// names give the first, the second and "3 others". The smallest such count is 2, so the plural is
// right.
std::string transientSentence(const std::vector<std::string>& names, const char* one, const char* two, const char* three) {
    // Each value takes the leftmost "%@" still in the pattern, so names appear in the order given;
    // values beyond the last slot are dropped.
    const auto fill = [](std::string pattern, const std::vector<std::string>& values) {
        for (const auto& value : values) {
            const auto at = pattern.find("%@");
            if (at == std::string::npos) break;
            pattern.replace(at, 2, value);
        }
        return pattern;
    };
    switch (names.size()) {
        case 0: return {};
        case 1: return fill(one, names);
        case 2: return fill(two, names);
        case 3: return fill(three, names);
        default: return fill(three, {names[0], names[1], std::to_string(names.size() - 2) + " others"});
    }
}

// Null entries are skipped here, so the sentence is chosen by the number of names that can be
// shown, not by the length of the list.
std::vector<std::string> transientNames(const TransientChatRoomListenerProtocol::UserInfos& users) {
    std::vector<std::string> names;
    for (const auto& user : users)
        if (user) names.push_back(user->name());
    return names;
}

// Contact rows of the picker: by first name, then last name, then alias, byte by byte.
int transientContactOrder(const std::shared_ptr<const MSG::cContact>& one, const std::shared_ptr<const MSG::cContact>& two) {
    // The three getters are tried in turn through member pointers, and the first that differs
    // decides. Two contacts named alike are ordered by alias, and 0 means that all three keys
    // match.
    for (const auto& key : {&MSG::cContact::getFirstName, &MSG::cContact::getLastName, &MSG::cContact::getAlias}) {
        const auto a = ((*one).*key)();
        const auto b = ((*two).*key)();
        if (const int c = a.compare(b); c != 0) return c < 0 ? -1 : 1;
    }
    return 0;
}

}  // namespace

F2TransientChatRoomController::F2TransientChatRoomController(std::shared_ptr<TransientChatRoom> room,
                                                             std::shared_ptr<F2ZQSessionModel> session,
                                                             const std::shared_ptr<F2UserContext>& userContext)
    : F2ChatRoomController(room, std::move(session), userContext), transientRoom_(std::move(room)) {}

// The listener is taken off listenedRoom_, the room it was added to, and the presence service is
// told to forget this object before it goes.
F2TransientChatRoomController::~F2TransientChatRoomController() {
    if (overlayController_) overlayController_->hide();
    if (const auto context = userContext(); context && context->peoplePresenceService()) context->peoplePresenceService()->unsubscribe(this);
    if (listenedRoom_ && transientListener_) listenedRoom_->removeTransientChatRoomListener(transientListener_);
}

// --- Taking up a room ------------------------------------------------------------------------

void F2TransientChatRoomController::roomDidChange() {
    F2ChatRoomController::roomDidChange();
    // Null when the base's room is of another kind. The method then still detaches from the
    // previous room and clears the field and selections, and stops before touching the new one.
    transientRoom_ = std::dynamic_pointer_cast<TransientChatRoom>(chatRoom());
    declinedUsers_.clear();
    // The field named people for the room before (parked on it when the screen went): another
    // room starts from its own.
    if (inviteSelectionView_) inviteSelectionView_->toField()->clearRecipients();
    if (picker_) {
        picker_->selectedUUids().clear();
        picker_->selectedSpdls().clear();
    }
    // Before viewWillAppear has built the field this changes just the flag; with a field it also
    // puts the "To:" label back.
    setInvitingMode(false);
    // transientRoom_ already names the new room at this point, which is why the room being
    // listened to is remembered separately. Without this step the old room would go on reporting
    // to this screen.
    if (listenedRoom_ && transientListener_) listenedRoom_->removeTransientChatRoomListener(transientListener_);
    transientListener_.reset();
    listenedRoom_ = transientRoom_;
    if (!transientRoom_) return;
    // A room the service does not know yet has no details to ask for.
    if (!transientRoom_->isUninitiated()) transientRoom_->requestQueryRoomDetails(false);
    // Opening an invitation accepts it.
    transientRoom_->acknowledge();
    // The room is given a listener object, not the controller itself. It is kept in
    // transientListener_ because removal needs the same object again.
    transientListener_ = CocoaTransientChatRoomListener::create(
        std::static_pointer_cast<TransientChatRoomListenerProtocol>(sharedAs<F2TransientChatRoomController>()));
    transientRoom_->addTransientChatRoomListener(transientListener_);
    takeUpParticipants();
    // Closing the pad's invite panel leaves it moved up by its own height and hidden. A new room
    // brings it back to the top so that a later showContactPanel finds it in place.
    if (F2ZQUI::isPad() && contactSelectionContainer_) {
        auto f = contactSelectionContainer_->frame();
        f.origin.y = 0;
        contactSelectionContainer_->setFrame(f);
        contactSelectionContainer_->setHidden(false);
    }
    updateTitle();
    updateParticipants();
}

// An uninitiated room is a new chat even if people are already listed. After that one other person
// gives that person's name, with the new chat title as the fallback when no primary user is found,
// and two or more give the group title.
std::string F2TransientChatRoomController::roomScreenTitle() const {
    if (!transientRoom_) return {};
    const auto count = transientRoom_->subscribedUserCount();
    if (transientRoom_->isUninitiated() || count == 0) return kNewChatTitle;
    if (count == 1) {
        const auto primary = transientRoom_->evaluatePrimaryUser();
        return primary ? primary->name() : std::string(kNewChatTitle);
    }
    return kGroupChatTitle;
}

void F2TransientChatRoomController::updateTitle() {
    const auto title = roomScreenTitle();
    setTitle(title);
    if (const auto parent = parentViewController()) parent->setTitle(title);
    if (!groupChatImageView_) return;
    // The group mark fades in from the second other person on.
    const double alpha = transientRoom_ && transientRoom_->subscribedUserCount() >= 2 ? 1 : 0;
    // The block captures the image view by itself, so the fade does not keep the controller alive.
    const auto image = groupChatImageView_;
    ui::View::animate(kGroupImageFade, 0, ui::ViewAnimationOptions::CurveEaseOut, [image, alpha] { image->setAlpha(alpha); });
}

void F2TransientChatRoomController::onTitleChanged(const std::string&) { updateTitle(); }

void F2TransientChatRoomController::onUsersChanged() {
    updateTitle();
    updateParticipants();
}

void F2TransientChatRoomController::updateParticipants() {
    // The room's users' presence reaches the page through the base's presence callback.
    if (const auto context = userContext(); context && context->peoplePresenceService() && transientRoom_) {
        std::vector<std::uint32_t> uuids;
        for (const auto& member : transientRoom_->subscribedUsers())
            if (member && member->user()) uuids.push_back(static_cast<std::uint32_t>(member->user()->uuid()));
        const auto& service = context->peoplePresenceService();
        // The former list is dropped even when the new one is empty, so presence of people who
        // have left stops arriving; a new subscription is made only when there is at least one
        // uuid.
        service->unsubscribe(this);
        if (!uuids.empty()) service->subscribe(std::static_pointer_cast<F2PeoplePresenceSubscriber>(sharedAs<F2ChatRoomController>()), uuids);
    }
    // Neither the info nor the invite item while nobody else is in the room.
    hideBarButtonItems(!transientRoom_ || transientRoom_->subscribedUserCount() == 0);
}

// Uses the same test as updateParticipants, so whoever asks for the items gets what
// hideBarButtonItems puts on the parent: nothing while the room has no other user.
std::vector<std::shared_ptr<ui::BarButtonItem>> F2TransientChatRoomController::barButtonItems() const {
    if (!transientRoom_ || transientRoom_->subscribedUserCount() == 0) return {};
    return barButtonItems_;
}

// The pad's invite item sits in barButtonItems_ and comes and goes with that array. The phone's is
// a toolbar action outside it and has to be hidden by itself. Without a parent there is no bar to
// fill, and the items are picked up later.
void F2TransientChatRoomController::hideBarButtonItems(bool hide) {
    if (userInfoButton_) userInfoButton_->setEnabled(!hide);
    if (inviteAction_) inviteAction_->setHidden(hide);
    const auto parent = parentViewController();
    if (!parent) return;
    parent->navigationItem()->setRightBarButtonItems(hide ? std::vector<std::shared_ptr<ui::BarButtonItem>>{} : barButtonItems_);
}

void F2TransientChatRoomController::refreshLinkTapped() {
    if (transientRoom_ && transientRoom_->isActive()) F2ChatRoomController::refreshLinkTapped();
}

void F2TransientChatRoomController::refreshTranscript() {
    if (transientRoom_ && transientRoom_->isActive()) updateUserStatus();
}

// Closes the room, takes it off the chat list and then removes the screen. A room that was never
// taken up ends the method at once. On the pad the app stack does the removal, on the phone the
// navigation controller.
void F2TransientChatRoomController::closeChat() {
    // A local owner: the room is used again after close(), which may lead to callbacks into this
    // object.
    const auto room = transientRoom_;
    if (!room) return;
    room->close();
    if (const auto session = sessionModel(); session && session->chatList()) session->chatList()->removeTransientChatRoom(room);
    const auto parent = parentViewController();
    const auto navigation = parent ? parent->navigationController() : nullptr;
    if (F2ZQUI::isPad()) {
        const auto stack = F2ViewControllerAppStack::appStack(parent ? parent : sharedAs<ui::ViewController>());
        if (!stack) return;
        // A chat presented over another screen (the home screen's) goes with its presentation,
        // unless that is already going; popping the detail side would take the screen under it.
        if (std::dynamic_pointer_cast<F2ModalNavigationController>(navigationController())) {
            // disappearing_ is set while viewWillDisappear calls this method. The dismissal is
            // then already running, and a second request could take down something else.
            if (!disappearing_) stack->dismissModalViewController();
        } else {
            stack->popViewControllerAnimated(true, F2AppStackContextDetail);
        }
        return;
    }
    // Popped only while the parent is the top screen; with another screen above it, the pop would
    // remove that one.
    if (navigation && navigation->topViewController() == parent) navigation->popViewController(true);
}

// --- The screen ------------------------------------------------------------------------------

void F2TransientChatRoomController::willMoveToParentViewController(const std::shared_ptr<ui::ViewController>& parent) {
    // Read before the base call because parent is null when the screen is being taken out. The bar
    // to tidy up then belongs to the parent it had until now.
    const auto current = parentViewController();
    F2ChatRoomController::willMoveToParentViewController(parent);
    if (!F2ZQUI::isPad()) return;
    // Made once and kept, so that the later removals can name the same item.
    if (!cancelButton_) {
        std::weak_ptr<F2TransientChatRoomController> weak = sharedAs<F2TransientChatRoomController>();
        cancelButton_ = ui::BarButtonItem::create("Cancel", ui::BarButtonItemStyle::Plain, [weak](ui::BarButtonItem&) {
            if (auto self = weak.lock()) self->dismissInviteViewController();
        });
    }
    const auto holder = parent ? parent : current;
    if (!holder) return;
    auto& item = *holder->navigationItem();
    // Cancel belongs to a chat that has not started. For a room already known to the service, or
    // no room, it is taken away and nothing else on the left side changes.
    if (!transientRoom_ || !transientRoom_->isUninitiated()) {
        f2RemoveLeftBarButtonItem(item, cancelButton_);
        return;
    }
    // A presented chat starts with an empty left side, so items set by an earlier pass do not pile
    // up next to the ones added below.
    if (std::dynamic_pointer_cast<F2ModalNavigationController>(holder->navigationController())) item.setLeftBarButtonItems({});
    if (!parent) {
        f2RemoveLeftBarButtonItem(item, cancelButton_);
        return;
    }
    const auto stack = F2ViewControllerAppStack::appStack(parent);
    if (stack && stack->app() && stack->app()->name() == kF2AppNameZQ) {
        // Removing before adding keeps a single Cancel in the bar when this method runs more than
        // once for the same parent. Index 0 puts it first.
        f2RemoveLeftBarButtonItem(item, cancelButton_);
        f2AddLeftBarButtonItem(item, cancelButton_, 0);
        return;
    }
    // The home screen's presentation is recognised two levels above the parent. There the chat
    // gets a "Done" that dismisses the whole presentation instead of a Cancel.
    const auto grand = parent->parentViewController();
    const auto great = grand ? grand->parentViewController() : nullptr;
    if (std::dynamic_pointer_cast<F2AppStackModalContainer>(great)) {
        std::weak_ptr<F2TransientChatRoomController> weak = sharedAs<F2TransientChatRoomController>();
        f2AddLeftBarButtonItem(item, F2BarButtonItem::blueButtonWithTitleBlock("Done", [weak](ui::BarButtonItem&) {
                                   if (auto self = weak.lock()) self->dismissHomescreenWidget();
                               }));
    }
}

void F2TransientChatRoomController::dismissHomescreenWidget() {
    if (const auto stack = F2ViewControllerAppStack::appStack(sharedAs<ui::ViewController>())) stack->dismissModalViewController();
}

void F2TransientChatRoomController::viewDidLoad() {
    F2ChatRoomController::viewDidLoad();
    // The items and the notification blocks created below can outlive a use of this screen, so
    // they hold it weakly and do nothing once it is gone.
    std::weak_ptr<F2TransientChatRoomController> weak = sharedAs<F2TransientChatRoomController>();
    const auto bundle = R2Ezo::bundle();
    userInfoButton_ = ui::BarButtonItem::createWithImage(bundle ? bundle->imageNamed("global_navbar_info_btn_normal.png") : nullptr,
                                                         ui::BarButtonItemStyle::Plain, [weak](ui::BarButtonItem&) {
                                                             if (auto self = weak.lock()) self->userInfo(self->userInfoButton_);
                                                         });
    userInfoButton_->setAccessibilityLabel("Participants");
    barButtonItems_ = {userInfoButton_};
    if (F2ZQUI::isPad()) {
        // Beside the info item, which stays at the far right.
        inviteItem_ = ui::BarButtonItem::createWithImage(ui::Image::named("global_toolbar_btn_invite_normal.png"), ui::BarButtonItemStyle::Plain,
                                                         [weak](ui::BarButtonItem&) {
                                                             if (auto self = weak.lock()) self->invite();
                                                         });
        inviteItem_->setAccessibilityLabel("Invite");
        barButtonItems_.push_back(inviteItem_);
    } else {
        inviteAction_ = F2ActionItemF2Toolbar::inviteItemTarget(weak, [weak](ui::Control&, const ui::Event*) {
            if (auto self = weak.lock()) self->invite();
        });
    }
    // Needs the room view that the base has loaded, and must come before takeUpParticipants, which
    // does nothing without the overlay view made here.
    buildParticipantStrip();
    // The base took the room up before the strip was there.
    takeUpParticipants();
    updateTitle();
    auto& centre = platform::NotificationCenter::defaultCenter();
    // The two removal notices carry the removed uuid or alias as their object, not the field, so
    // ownsField cannot be applied to them. The flag tells removedRecipient which of the two it has
    // to read.
    observers_.push_back(centre.addObserver(F2ZQInputField::F2ZQInputFieldDidRemoveRecipient, [weak](const platform::Notification& n) {
        if (auto self = weak.lock()) self->removedRecipient(n, false);
    }));
    observers_.push_back(centre.addObserver(F2ZQInputField::F2ZQInputFieldDidRemoveSpdl, [weak](const platform::Notification& n) {
        if (auto self = weak.lock()) self->removedRecipient(n, true);
    }));
    // Send follows who a new chat is addressed to.
    observers_.push_back(centre.addObserver(F2ZQInputField::F2ZQInputFieldDidAddRecipient, [weak](const platform::Notification& n) {
        const auto self = weak.lock();
        if (self && self->ownsField(n)) self->duringInitialInviteSetSendButtonEnabled();
    }));
    // An emptied field turns Send off directly; the other field changes go through
    // duringInitialInviteSetSendButtonEnabled.
    observers_.push_back(centre.addObserver(F2ZQInputField::F2ZQInputFieldDidBecomeEmpty, [weak](const platform::Notification& n) {
        const auto self = weak.lock();
        if (self && self->ownsField(n) && self->sendButton()) self->sendButton()->setEnabled(false);
    }));
}

void F2TransientChatRoomController::buildParticipantStrip() {
    // In the room's top right corner, over the transcript: the group mark, then "Show" (or "Hide"
    // while the overlay of the other participants is down).
    const auto room = chatRoomView();
    const double width = room->bounds().width();
    // Show and Hide share one frame whose right edge is 4 points from the room's, so swapping them
    // looks like one button changing its title. The autoresizing and the tap handling come from
    // makeParticipantsButton.
    const auto makeButton = [&](const char* title, const char* label, bool show) {
        auto button = makeParticipantsButton(title, label, show, {width - kStripButtonWidth - 4, 4, kStripButtonWidth, kStripHeight});
        // A pill over the page.
        button->setBackgroundColor(UIColorF2Theme::F2gray1().withAlpha(0.85));
        button->layer()->setCornerRadius(kStripHeight / 2);
        room->addSubview(button);
        return button;
    };
    groupChatImageView_ = ui::ImageView::create(ui::Image::named(kGroupChatImage));
    // The mark's right edge lies at width minus the button width minus 8, which leaves 4 points
    // between it and the button. It starts transparent and updateTitle fades it in.
    groupChatImageView_->setFrame({width - kStripButtonWidth - 8 - kStripHeight, 4, kStripHeight, kStripHeight});
    groupChatImageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    groupChatImageView_->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin);
    groupChatImageView_->setAccessibilityLabel(kGroupChatTitle);
    groupChatImageView_->setAlpha(0);
    room->addSubview(groupChatImageView_);
    detailsButton_ = makeButton("Show", "Show Participants", true);
    hideButton_ = makeButton("Hide", "Hide Participants", false);
    hideButton_->setHidden(true);
    // Created hidden at the top of the room view; the overlay controller made in
    // takeUpParticipants decides when it is seen.
    userListOverlay_ = F2ChatUserOverlayView::create({0, 0, width, kOverlayHeight});
    userListOverlay_->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    userListOverlay_->setBackgroundColor(UIColorF2Theme::F2gray1());
    userListOverlay_->setHidden(true);
    room->setOverlay(userListOverlay_);
}

// Called both when a room is taken up and when the screen is built. Whichever comes second has the
// room and the overlay view together and makes the controller; the earlier call just clears the
// old one.
void F2TransientChatRoomController::takeUpParticipants() {
    // The other participants' overlay follows the room taken up.
    if (overlayController_) overlayController_->hide();
    overlayController_.reset();
    if (!userListOverlay_ || !transientRoom_) return;
    overlayController_ = F2ChatUserOverlayController::create(F2TransientChatUserListModel::create(transientRoom_),
                                                             userListOverlay_->userListView(), userListOverlay_,
                                                             userListOverlay_->scrollView(), chatRoomView(), detailsButton_, hideButton_);
    overlayController_->setDelegate(std::static_pointer_cast<F2ZQUserPresenceButtonDelegate>(sharedAs<F2ChatRoomController>()));
    // The former overlay is down by now, so the pair of buttons must not be left offering "Hide".
    if (hideButton_) hideButton_->setHidden(true);
}

void F2TransientChatRoomController::showUsersScreen() {
    if (growingTextView()) growingTextView()->resignFirstResponder();
    if (!overlayController_) return;
    overlayController_->show();
    // The mark and the buttons stay over the overlay, so "Hide" can close it.
    if (const auto room = chatRoomView()) {
        // Must follow show(): raising the views first would let an overlay brought forward later
        // cover the button that closes it.
        room->bringSubviewToFront(groupChatImageView_.get());
        room->bringSubviewToFront(detailsButton_.get());
        room->bringSubviewToFront(hideButton_.get());
    }
}

void F2TransientChatRoomController::hideUsersScreen() {
    if (overlayController_) overlayController_->hide();
}

// Fits the phone's panel and list into the height left above the entry. For a height of 400 and an
// entry of 50 the panel gets 350, and the list gets those 350 less the strip and its spacer. Both
// stop at 0 when the room is too low. In inviting mode the panel sits on another screen, which the
// two keyboard methods size instead.
void F2TransientChatRoomController::sizeRecipientPanel(double height) {
    // The pad's panel is the strip alone (its list is a popover); the phone's holds the list.
    if (F2ZQUI::isPad() || !contactSelectionContainer_ || invitingMode_) return;
    const double entry = chatEntryAreaView() ? chatEntryAreaView()->frame().size.height : kEntryHeight;
    auto f = contactSelectionContainer_->frame();
    f.size.height = std::max(0.0, height - entry);
    contactSelectionContainer_->setFrame(f);
    if (picker_ && inviteSelectionView_) {
        auto g = picker_->view()->frame();
        g.size.height = std::max(0.0, height - entry - kToFieldSpacer - inviteSelectionView_->frame().size.height);
        picker_->view()->setFrame(g);
    }
}

// The result says whether inviting mode has dealt with the keyboard. It is true even when nothing
// was resized, so that the room under the panel is not moved for a keyboard that belongs to the
// field.
bool F2TransientChatRoomController::keyboardWillShowWhileInviting(const platform::Notification& notification) {
    if (!invitingMode_) return false;
    // The pad's panel slides over the dimmed room: the room stays as it is.
    if (F2ZQUI::isPad() || !contactSelectionContainer_ || !inviteSelectionView_) return true;
    // The phone's "Invite Contacts" screen: the panel and its list end at the keyboard.
    const auto keyboard = KXKeyboard::keyboardBoundsFromNotification(notification);
    double top = KXKeyboard::calculateKeyboardIntersectionHeightForView(*inviteSelectionView_, keyboard);
    // With no height from the calculation the panel runs to the keyboard's lower edge: a keyboard
    // at y 264 that is 216 high gives 480.
    if (top == 0) top = keyboard.y() + keyboard.height();
    auto f = contactSelectionContainer_->frame();
    f.size.height = top;
    contactSelectionContainer_->setFrame(f);
    if (picker_) {
        auto g = picker_->view()->frame();
        // The list ends where the panel ends. With the panel 264 high and the list starting at 60
        // it gets 204; a list that starts below the end gets 0, not a negative height.
        g.size.height = std::max(0.0, top - g.minY());
        picker_->view()->setFrame(g);
    }
    return true;
}

// Reverses the sizing made when the keyboard came up, with the same meaning of the result.
bool F2TransientChatRoomController::keyboardWillHideWhileInviting(const platform::Notification&) {
    if (!invitingMode_) return false;
    if (F2ZQUI::isPad() || !contactSelectionContainer_) return true;
    // Back to the whole of the invite screen.
    const auto holder = contactSelectionContainer_->superview();
    auto f = contactSelectionContainer_->frame();
    // In a holder 480 high a panel at y 0 gets the full 480. A panel that is in no view keeps the
    // height it has.
    f.size.height = holder ? holder->bounds().height() - f.minY() : f.size.height;
    contactSelectionContainer_->setFrame(f);
    if (picker_) {
        auto g = picker_->view()->frame();
        g.size.height = std::max(0.0, f.size.height - g.minY());
        picker_->view()->setFrame(g);
    }
    return true;
}

// Builds the panel, its strip with the To: field and the contact list. The panel is not yet in any
// view when this returns: showContactPanel or invite puts it where it is needed. It must run
// before code that uses the strip or the picker, and both callers test inviteSelectionView_ so
// that it runs once.
void F2TransientChatRoomController::createToField() {
    const auto root = view();
    const auto bounds = root->bounds();
    const double entry = chatEntryAreaView() ? chatEntryAreaView()->frame().size.height : kEntryHeight;
    contactSelectionContainer_ = ui::ScrollView::create({0, 0, bounds.width(), bounds.height() - entry});
    // The phone's panel follows the height of its holder. The pad's does not, because
    // viewDidChangeHeight ties it to the strip.
    contactSelectionContainer_->setAutoresizingMask(F2ZQUI::isPad() ? ui::AutoresizingMask::FlexibleWidth
                                                                     : ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    contactSelectionContainer_->setBackgroundColor(UIColorF2Theme::F2gray11());
    contactSelectionContainer_->setAccessibilityIdentifier("kxat.chat.contacts");
    inviteSelectionView_ = F2InviteSelectionView::initWithFrame(contactSelectionContainer_->frame(), userContext());
    // The strip is created with the panel's whole frame and then cut down to the field's minimum
    // height, below a small gap at the top. Later growth is reported through the delegate set a
    // few lines on.
    auto f = inviteSelectionView_->frame();
    f.origin = {0, kToFieldSpacer};
    f.size.height = F2ZQInputField::kMinimumHeight;
    inviteSelectionView_->setFrame(f);
    contactSelectionContainer_->addSubview(inviteSelectionView_);
    inviteSelectionView_->setDelegate(std::weak_ptr<F2ExpandableViewDelegate>(sharedAs<F2TransientChatRoomController>()));
    // Comes last because both branches use the strip, and the phone's also adds to the panel.
    embedSpdlList();
}

void F2TransientChatRoomController::embedSpdlList() {
    const auto context = userContext();
    const auto manager = context ? context->messageManager() : nullptr;
    const auto handler = manager ? manager->contactHandler() : nullptr;
    // The list starts as a sorted copy of the contacts narrowed to groups and to contacts for
    // which isKestrolanUser is true; null entries fail the filter. The subset is then ordered by
    // transientContactOrder, which can rely on non-null pointers for that reason.
    const auto contacts = F2SortedContactList::listWithContactHandler(handler, false)
                              ->subsetWithFilter(F2ContactListBlockFilter([](const std::shared_ptr<const MSG::cContact>& c) {
                                  return c && (c->isGroup() || c->isKestrolanUser()) ? 1 : 0;
                              }),
                                                 F2ContactListBlockComparator::comparatorWithBlock(transientContactOrder));
    picker_ = F2MultipleContactSelectionViewController::initWithContacts(contacts, context, false);
    picker_->setDelegate(std::static_pointer_cast<F2MultipleContactSelectionDelegate>(sharedAs<F2TransientChatRoomController>()));
    if (F2ZQUI::isPad()) {
        // On the pad the field itself owns the showing of the list, so the picker is not made a
        // child here and the panel holds the strip alone.
        inviteSelectionView_->toField()->setEmptyViewController(picker_);
        return;
    }
    // The child is added before its view and told of the move after it, the order that view
    // controller containment expects. The frame given between is provisional: layoutPanel replaces
    // the origin and the height.
    addChildViewController(picker_);
    picker_->view()->setFrame(view()->frame());
    contactSelectionContainer_->addSubview(picker_->view());
    picker_->didMoveToParentViewController(sharedAs<ui::ViewController>());
    layoutPanel();
}

// Shows the pad's contact list in a popover, which makes sense just while a new chat is being
// addressed. The phone has the list in the panel and leaves at once.
void F2TransientChatRoomController::toFieldWasFocussed() {
    if (!F2ZQUI::isPad() || !transientRoom_ || !transientRoom_->isUninitiated() || !inviteSelectionView_ || !picker_) return;
    const auto& field = inviteSelectionView_->toField();
    std::shared_ptr<ui::View> anchor = field;
    // With tokens in the field the popover hangs from the last one, otherwise from the field.
    // Cutting the width to 7 makes the arrow point at the left end of that view and not at its
    // middle.
    if (!field->tokens().empty()) anchor = field->tokens().back();
    auto rect = anchor->bounds();
    rect.size.width = 7;
    // A popover that is already up stays, so repeated focus does not stack a second one on it.
    if (F2PopoverController::visiblePopover()) return;
    F2PopoverController::presentViewController(picker_, rect, anchor, static_cast<unsigned>(ui::PopoverArrowDirection::Up), true);
}

void F2TransientChatRoomController::viewBecameFirstResponder(ui::View&) {
    // An empty field shows the list as its own empty view; with tokens the list points at the last.
    if (inviteSelectionView_ && !inviteSelectionView_->tokens().empty()) toFieldWasFocussed();
}

void F2TransientChatRoomController::viewDidChangeHeight(ui::View& view, double height) {
    // Height changes of other views are ignored, as the sums below are about the strip.
    if (&view != inviteSelectionView_.get()) return;
    // The content height is the strip's, without the list, so a strip grown taller than the panel
    // can still be scrolled.
    contactSelectionContainer_->setContentSize({this->view()->frame().size.width, height});
    if (F2ZQUI::isPad()) {
        // The pad's list lives in a popover: the panel is the strip alone, over the room.
        auto f = contactSelectionContainer_->frame();
        f.size.height = height + kToFieldSpacer;
        contactSelectionContainer_->setFrame(f);
        return;
    }
    // The strip can report its height before embedSpdlList has made the list; layoutPanel repeats
    // the step once it is there.
    if (!picker_) return;
    const auto root = this->view()->frame().size;
    const double entry = chatEntryAreaView() ? chatEntryAreaView()->frame().size.height : kEntryHeight;
    auto f = picker_->view()->frame();
    f.size.height = invitingMode_ ? root.height + height : root.height - entry - height - kToFieldSpacer;
    // A strip of exactly 44 pulls the list up by 10 points and shortens it by 6; other heights put
    // it straight below the strip and add 6. In a root of 400 with an entry of 50, outside
    // inviting mode, height 44 gives y 34 and 300 less the spacer, and height 70 gives y 70 and
    // 286 less the spacer.
    if (height == 44) {
        f.origin.y = height - 10;
        f.size.height -= 6;
    } else {
        f.origin.y = height;
        f.size.height += 6;
    }
    picker_->view()->setFrame(f);
}

// Feeds the strip's present height through the delegate method, so the first layout and later
// growth share one set of sums.
void F2TransientChatRoomController::layoutPanel() {
    if (inviteSelectionView_) viewDidChangeHeight(*inviteSelectionView_, inviteSelectionView_->frame().size.height);
}

// The panel must exist, be in a view and not be hidden. The pad keeps its closed invite panel in
// the view tree, so being attached is not enough. sendText uses the answer to decide whether the
// field has to be read.
bool F2TransientChatRoomController::isComposing() const {
    return contactSelectionContainer_ && contactSelectionContainer_->superview() && !contactSelectionContainer_->isHidden();
}

void F2TransientChatRoomController::showContactPanel(bool show) {
    if (!contactSelectionContainer_) return;
    if (show) {
        // Also brings the panel home when it is still attached to the phone's invite screen. The
        // index is of little weight, since the next line raises the panel to the front.
        if (contactSelectionContainer_->superview().get() != view().get()) view()->insertSubview(contactSelectionContainer_, 1);
        view()->bringSubviewToFront(contactSelectionContainer_.get());
        // A blocking view that is showing has to go above the panel again, or the panel would take
        // touches meant to be held off.
        if (const auto cover = blockingView(); cover && !cover->isHidden()) view()->bringSubviewToFront(cover.get());
        contactSelectionContainer_->setHidden(false);
        // A list that has not loaded has no rows to refresh. One that has may show marks from an
        // earlier selection, so it is reloaded and put back to its top.
        if (picker_ && picker_->isViewLoaded()) {
            picker_->tableView()->reloadData();
            picker_->tableView()->setContentOffset({0, 0}, false);
        }
        layoutPanel();
    } else {
        contactSelectionContainer_->setHidden(true);
        // Out of the view tree as well as hidden, so isComposing turns false and the transcript
        // gets its touches back.
        contactSelectionContainer_->removeFromSuperview();
    }
}

void F2TransientChatRoomController::growingTextViewDidBeginEditing(F2GrowingTextView& view) {
    F2ChatRoomController::growingTextViewDidBeginEditing(view);
    // While the entry has the keyboard the phone's contact list lies under its blocker view; the
    // end of editing takes the blocker away again.
    setPickerBlocked(true);
}

void F2TransientChatRoomController::growingTextViewDidEndEditing(F2GrowingTextView& view) {
    F2ChatRoomController::growingTextViewDidEndEditing(view);
    setPickerBlocked(false);
}

void F2TransientChatRoomController::setPickerBlocked(bool blocked) {
    // The pad's list lives in the To: field's popover, which the entry taking the keyboard closes.
    if (F2ZQUI::isPad() || !picker_ || !picker_->isViewLoaded()) return;
    if (const auto& blocker = picker_->blockerView()) blocker->setHidden(!blocked);
}

// Runs on each return to the screen, so it must cope with a field that exists already. The order
// counts: the field is made first, restoreInvitees fills it from the room, and then the panel is
// shown or removed by whether the chat has started.
void F2TransientChatRoomController::viewWillAppear(bool animated) {
    F2ChatRoomController::viewWillAppear(animated);
    if (!inviteSelectionView_) createToField();
    // The dimming view that invite uses may still be up from before; on return nothing should be
    // dimmed.
    if (blockerView()) blockerView()->setHidden(true);
    restoreInvitees();
    const bool composing = transientRoom_ && transientRoom_->isUninitiated();
    showContactPanel(composing);
    updateTitle();
    updateParticipants();
}

// Runs one turn of the main queue later, and by then the screen may have been left or freed, hence
// the weak pointer and the test for a window. A new chat with nobody named puts the keyboard in
// the To: field. With a token restored, or in a running chat, it goes to the message entry.
void F2TransientChatRoomController::viewDidAppear(bool animated) {
    F2ChatRoomController::viewDidAppear(animated);
    // The keyboard goes where the person writes next, once the screen has settled (a popover of
    // the pad's list needs its field on screen).
    std::weak_ptr<F2TransientChatRoomController> weak = sharedAs<F2TransientChatRoomController>();
    platform::dispatch::Queue::main()->async([weak] {
        const auto self = weak.lock();
        if (!self || !self->isViewLoaded() || !self->view()->window()) return;
        const bool composing = self->transientRoom_ && self->transientRoom_->isUninitiated();
        if (composing && self->inviteSelectionView_ && self->inviteSelectionView_->tokens().empty()) {
            self->inviteSelectionView_->becomeFirstResponder();
        } else if (self->growingTextView()) {
            self->growingTextView()->becomeFirstResponder();
        }
    });
}

// Three outcomes. On the phone, with the chat container still on top of the navigation, nothing is
// parked. Outside the chat app, an unstarted room with no users and no tokens is closed, as there
// is nothing to come back to. Otherwise the tokens are recorded on the room for the next visit.
void F2TransientChatRoomController::viewWillDisappear(bool animated) {
    const auto parent = parentViewController();
    const auto navigation = parent ? parent->navigationController() : nullptr;
    const bool containerOnTop = navigation && navigation->topViewController() &&
                                std::dynamic_pointer_cast<F2ChatRoomSwipeViewController>(navigation->topViewController());
    if (!F2ZQUI::isPad() && containerOnTop) {
        // Swapped inside the container or covered by the invite screen: nothing to park.
    } else if (transientRoom_ && transientRoom_->subscribedUserCount() == 0 && inviteSelectionView_ &&
               inviteSelectionView_->tokens().empty() && transientRoom_->isUninitiated() && !isInChatApp()) {
        // Raised only around the call, so that closeChat does not dismiss a presentation that is
        // already ending.
        disappearing_ = true;
        closeChat();
        disappearing_ = false;
    } else {
        recordInvitees();
    }
    // A name half typed in the field is not kept (the tokens are, parked on the room).
    if (inviteSelectionView_) inviteSelectionView_->clearTransients();
    F2ChatRoomController::viewWillDisappear(animated);
}

bool F2TransientChatRoomController::isInChatApp() const {
    // The lookup takes a pointer to a non-const controller while this method is const, hence the
    // cast; the object is only asked about here.
    const auto stack = F2ViewControllerAppStack::appStack(std::const_pointer_cast<F2TransientChatRoomController>(
        std::static_pointer_cast<const F2TransientChatRoomController>(shared_from_this())));
    return stack && stack->app() && stack->app()->name() == kF2AppNameZQ;
}

// --- The To: field and the room's pending invitees ---------------------------------------------

void F2TransientChatRoomController::recordInvitees() {
    // Copies the field's tokens to the room: by uuid where the person has one, by name where the
    // uuid is 0. It adds to what the room holds and leaves the field as it is, so a caller that
    // may run twice for the same tokens clears the room's lists first, as sendText does.
    if (!transientRoom_ || !inviteSelectionView_) return;
    for (const auto& token : inviteSelectionView_->tokens()) {
        const auto& person = token->person();
        if (!person) continue;
        if (person->uuid() != 0u) {
            transientRoom_->addInvitee(static_cast<int>(person->uuid().value));
        } else {
            transientRoom_->addInvitee(person->name());
        }
    }
}

// The counterpart of recordInvitees: turns the parked invitees back into tokens. The picker's
// selections are emptied first and rebuilt beside the tokens, so that list and field agree.
void F2TransientChatRoomController::restoreInvitees() {
    if (!transientRoom_ || !inviteSelectionView_) return;
    if (picker_) {
        picker_->selectedUUids().clear();
        picker_->selectedSpdls().clear();
    }
    const auto context = userContext();
    const auto manager = context ? context->messageManager() : nullptr;
    const auto field = inviteSelectionView_->toField();
    std::weak_ptr<F2ZQInputField> weakField = field;
    for (const int uuid : transientRoom_->getUuidInvitees()) {
        // The block updates the title of a token whose person becomes known later. It looks the
        // token up by uuid because the user may have removed it meanwhile, and it holds the field
        // weakly because the screen may have gone.
        auto person = KXAMessagePerson::personWithUUID(MSG::UUID(static_cast<std::uint32_t>(uuid)), manager, [weakField, uuid] {
            const auto f = weakField.lock();
            if (!f) return;
            for (const auto& token : f->tokens()) {
                if (!token->person() || token->person()->uuid() != MSG::UUID(static_cast<std::uint32_t>(uuid))) continue;
                token->setTitle(F2ZQInputField::buttonTextForPerson(*token->person()));
                f->setNeedsLayout();
                break;
            }
        });
        if (!person) person = KXAMessagePerson::personWithUUID(MSG::UUID(static_cast<std::uint32_t>(uuid)), "Loading...");
        // The uuid joins the picker's selection only if the field took the person; a refused one
        // would be marked in the list without a token to remove.
        if (field->addRecipient(person) && picker_) picker_->selectedUUids().push_back(static_cast<std::uint32_t>(uuid));
    }
    for (const auto& spdl : transientRoom_->getSpdlInvitees()) {
        const auto person = KXAMessagePerson::personWithSpdl(spdl, manager);
        if (person && field->addRecipient(person) && picker_) picker_->selectedSpdls().push_back(spdl);
    }
    // The tokens hold the invitees from here on. Left on the room as well, they would be added a
    // second time by the next recordInvitees.
    transientRoom_->clearUUidInvitees();
    transientRoom_->clearSpdlInvitees();
}

void F2TransientChatRoomController::selectionViewControllerCompleted(F2MultipleContactSelectionViewController& controller,
                                                                    const Contacts& contacts, const Aliases& spdls) {
    if (!inviteSelectionView_) return;
    // The copy is sorted by uuid so that the same choice gives the same order of tokens whatever
    // order the incoming collection has.
    std::vector<std::shared_ptr<const MSG::cContact>> ordered(contacts.begin(), contacts.end());
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a->getUUID() < b->getUUID(); });
    for (const auto& contact : ordered) {
        // As in restoreInvitees, a contact is marked in the picker only when the field accepts it.
        if (inviteSelectionView_->addPersonage(MSG::cPersonage(contact)) && picker_)
            picker_->selectedUUids().push_back(static_cast<std::uint32_t>(contact->getUUID()));
    }
    for (const auto& spdl : spdls) {
        if (inviteSelectionView_->addSpdl(spdl) && picker_) picker_->selectedSpdls().push_back(spdl);
    }
    // This screen's own picker stays, being embedded or in the field's popover; a different one
    // that was presented is dismissed after its choice is in.
    if (&controller != picker_.get() && controller.presentingViewController()) controller.dismissViewController(true);
}

void F2TransientChatRoomController::selectionViewControllerWasCancelled(F2MultipleContactSelectionViewController&) {
    if (presentedViewController()) dismissViewController(true);
}

void F2TransientChatRoomController::becameActive() {
    if (growingTextView()) growingTextView()->resignFirstResponder();
}

void F2TransientChatRoomController::tableViewWillBeginDragging(ui::TableView&) {
    if (growingTextView()) growingTextView()->resignFirstResponder();
    if (inviteSelectionView_) inviteSelectionView_->toField()->resignFirstResponder();
}

bool F2TransientChatRoomController::ownsField(const platform::Notification& notification) const {
    // Every invitee field posts these (the invite screen's too): only this screen's field counts.
    const auto field = inviteSelectionView_ ? inviteSelectionView_->toField() : nullptr;
    // A notice without an object counts as this field's. The address is compared twice because the
    // poster may pass the field or its View base: with several base classes the two can differ as
    // raw pointers although the object is the same.
    return field && (notification.object == nullptr || notification.object.get() == static_cast<const void*>(field.get()) ||
                     notification.object.get() == static_cast<const void*>(static_cast<const platform::ui::View*>(field.get())));
}

std::size_t F2TransientChatRoomController::recipientCount() const {
    return inviteSelectionView_ ? inviteSelectionView_->tokens().size() : 0;
}

// Takes a removed person out of the picker's selection too, so that the row can be chosen again.
// Send is brought up to date first, since that is needed even when there is no picker or the
// notice names nobody.
void F2TransientChatRoomController::removedRecipient(const platform::Notification& notification, bool spdl) {
    if (inviteSelectionView_) duringInitialInviteSetSendButtonEnabled();
    if (!picker_ || !inviteSelectionView_ || notification.object == nullptr) return;
    const auto value = std::static_pointer_cast<const platform::Value>(notification.object);
    if (spdl) {
        // A reference, so the erase changes the picker's own list. One matching entry goes, and a
        // value that is not there changes nothing, which covers removals made in some other field.
        auto& taken = picker_->selectedSpdls();
        if (const auto it = std::find(taken.begin(), taken.end(), value->stringValue()); it != taken.end()) taken.erase(it);
    } else {
        auto& taken = picker_->selectedUUids();
        if (const auto it = std::find(taken.begin(), taken.end(), static_cast<std::uint32_t>(value->intValue())); it != taken.end())
            taken.erase(it);
    }
    // Redraws the rows to match the shorter selection.
    if (picker_->isViewLoaded()) picker_->tableView()->reloadData();
}

// --- Sending: the first message creates the room --------------------------------------------------

bool F2TransientChatRoomController::sendText(const std::string& text) {
    // White space of any script counts as blank: a text of only no-break spaces or line
    // separators would otherwise start a room with nothing to read.
    const auto trimmed = platform::text::trim(text);
    // Blank text or a missing room sends nothing. Otherwise the result is true for a room the
    // service already knows, and false for one still being created, whose text has to stay in the
    // entry because roomHasBeenPrepared reads it from there.
    if (trimmed.empty() || !transientRoom_) return false;
    if (isComposing()) {
        // A Send after a refusal records the field afresh: nobody is invited twice.
        transientRoom_->clearUUidInvitees();
        transientRoom_->clearSpdlInvitees();
        recordInvitees();
        // Marks the room as waiting for its creation and turns Send off against a second tap.
        // roomHasBeenPrepared or roomPreparationFailed ends this state.
        transientRoom_->setBeingPrepared(true);
        if (sendButton()) sendButton()->setEnabled(false);
    }
    const auto session = sessionModel();
    const auto uuids = transientRoom_->getUuidInvitees();
    // Looks for an existing chat only when the new one is addressed to a single uuid. One uuid
    // plus one alias, or two uuids, make a group and go on to create a room.
    if (transientRoom_->isUninitiated() && uuids.size() == 1 && transientRoom_->getSpdlInvitees().empty() && session) {
        // The search may return this very room, and that must not be replaced by itself.
        if (const auto found = session->findInitiatedTransferrableChatRoom(uuids.front()); found && found != transientRoom_) {
            // The open one-to-one chat with that person takes the message.
            if (session->chatList()) session->chatList()->removeTransientChatRoom(transientRoom_);
            transientRoom_->clearUUidInvitees();
            // Both rooms leave the waiting state: the abandoned one will not be created, and the
            // one found exists already. The field and panel go too, since this chat is no longer
            // being composed.
            transientRoom_->setBeingPrepared(false);
            found->setBeingPrepared(false);
            if (sendButton()) sendButton()->setEnabled(true);
            if (inviteSelectionView_) inviteSelectionView_->toField()->clearRecipients();
            showContactPanel(false);
            // The lines after this block read transientRoom_ again, so the message goes to the
            // room that this call leaves there. The entry is emptied here because no creation will
            // follow to do it.
            prepareForReuse(found, session);
            if (growingTextView()) growingTextView()->setText("");
            if (transcriptView()) transcriptView()->scrollToBottom();
        }
    }
    const auto zq = session ? session->session() : nullptr;
    // The message carries the trimmed text: "  hi " is sent as "hi".
    auto message = transientRoom_->chatMessageFactory()->createChatMessageForCurrentUser(IChatMessageFactory::MessageType::Text, trimmed);
    // Without a session the room is handed a null session id. For an uninitiated room this call is
    // what starts the creation.
    transientRoom_->sendMessage(message, zq ? zq->sessionId() : nullptr);
    return !transientRoom_->isUninitiated();
}

void F2TransientChatRoomController::onActivated() {
    updateTitle();
    roomHasBeenPrepared();
    // On the pad the started chat has nothing left to cancel. If it is presented it gets a "Done"
    // instead, since it has no back button to leave by.
    if (const auto parent = parentViewController(); parent && F2ZQUI::isPad()) {
        f2RemoveLeftBarButtonItem(*parent->navigationItem(), cancelButton_);
        if (std::dynamic_pointer_cast<F2ModalNavigationController>(navigationController())) {
            std::weak_ptr<F2TransientChatRoomController> weak = sharedAs<F2TransientChatRoomController>();
            parent->navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::create("Done", ui::BarButtonItemStyle::Plain, [weak](ui::BarButtonItem&) {
                if (auto self = weak.lock()) self->dismissHomescreenWidget();
            }));
        }
    }
}

// Turns the composing screen into a running chat once the room exists. The held text is read and
// filed first, and only then are the field, the panel and the entry cleared; in another order the
// first message would be lost.
void F2TransientChatRoomController::roomHasBeenPrepared() {
    if (!transientRoom_) return;
    const auto entry = growingTextView();
    if (transientRoom_->isBeingPrepared()) {
        // The creation carried the held text: handed to the room again, it is filed as the first
        // message. Only a Send starts a preparation, so a room that becomes active otherwise (a late
        // confirmation) sends nothing the user has not sent.
        transientRoom_->setBeingPrepared(false);
        const std::string held = entry ? entry->text() : std::string();
        // The base's sendText is called directly. This class's own would find the panel still up,
        // read the field again and mark the room as being prepared once more.
        if (held.find_first_not_of(" \t\r\n") != std::string::npos) F2ChatRoomController::sendText(held);
    }
    transientRoom_->clearPendingChatText();
    if (inviteSelectionView_) inviteSelectionView_->toField()->clearRecipients();
    showContactPanel(false);
    if (entry) entry->setText("");
    if (transcriptView()) transcriptView()->scrollToBottom();
    // The room is there: Send is offered at once (emptying the entry does not take it away).
    if (sendButton()) sendButton()->setEnabled(true);
    // With the room there, the participants are known, so the presence subscription and the bar
    // items are brought up to date.
    updateParticipants();
}

void F2TransientChatRoomController::onBeingPreparedChanged() {
    F2ChatRoomController::onBeingPreparedChanged();
    const auto room = chatRoom();
    // The keyboard leaves the To: field when the preparation starts, as changes to the names would
    // come too late for the room being created.
    if (room && room->isBeingPrepared() && inviteSelectionView_) inviteSelectionView_->toField()->resignFirstResponder();
}

// Hands Send back and ends the waiting state. The tokens and the text are left alone, so the user
// can change the names and send again.
void F2TransientChatRoomController::roomPreparationFailed() {
    if (sendButton()) sendButton()->setEnabled(true);
    if (transientRoom_) transientRoom_->setBeingPrepared(false);
}

void F2TransientChatRoomController::onCancelled() { dismissInviteViewController(); }

// --- Results of invitations ----------------------------------------------------------------------

std::string F2TransientChatRoomController::invitedSentence(const std::vector<std::string>& names) {
    // Two names, Ann and Bob, give "Ann and Bob have been invited to this chat"; with four, the
    // last slot reads "2 others".
    return transientSentence(names, "%@ has been invited to this chat", "%@ and %@ have been invited to this chat",
                             "%@, %@ and %@ have been invited to this chat");
}

std::string F2TransientChatRoomController::offlineSentence(const std::vector<std::string>& names) {
    return transientSentence(names, "%@ is offline and has not received this chat",
                             "%@ and %@ are offline and have not received this chat",
                             "%@, %@ and %@ are offline and have not received this chat");
}

void F2TransientChatRoomController::onUsersInvited(const UserInfos& users) {
    // With no usable name the sentence is empty and no line is added to the transcript.
    const auto sentence = invitedSentence(transientNames(users));
    if (!sentence.empty() && transcriptView()) transcriptView()->appendAcceptedLink(sentence);
}

void F2TransientChatRoomController::onInvitesFailed(const UserInfos& users) {
    // Failures add up over several invitations, so the list opened from a declined link covers all
    // of them since the room was taken up; roomDidChange empties it.
    declinedUsers_.insert(declinedUsers_.end(), users.begin(), users.end());
    const auto sentence = offlineSentence(transientNames(users));
    if (!sentence.empty() && transcriptView()) transcriptView()->appendDeclinedLink(sentence);
}

void F2TransientChatRoomController::onAllInvitesFailed() {
    F2AlertView::showTitle("", kAllInvitesFailed, "Close", {});
    // The alert comes with the return to an editable screen, so closing it leaves the user able to
    // try other people.
    roomPreparationFailed();
}

void F2TransientChatRoomController::acceptedUsersTapped() {
    if (transientRoom_) showUserList(transientRoom_->subscribedUsers(), "Participants");
}

void F2TransientChatRoomController::declinedUsersTapped() {
    // The list screen takes room users, while failures arrive as user infos, so a ChatRoomUser is
    // made for each non-null one.
    std::vector<std::shared_ptr<const ChatRoomUser>> users;
    for (const auto& info : declinedUsers_) {
        if (!info) continue;
        users.push_back(std::make_shared<ChatRoomUser>(ChatUser::createWithName(info->uuid(), info->name(), info->status()), false));
    }
    showUserList(std::move(users), std::to_string(declinedUsers_.size()) + " Offline");
}

void F2TransientChatRoomController::showUserList(std::vector<std::shared_ptr<const ChatRoomUser>> users, const std::string& title) {
    auto list = std::make_shared<F2UserOverlayViewController>(std::move(users), userContext());
    (void)list->view();  // the list names itself when loaded: the title given here comes after
    list->setTitle(title);
    if (F2ZQUI::isPad()) {
        const auto origin = transcriptView() ? transcriptView()->frame().origin : ui::Point{0, 0};
        // The anchor is a line of no height across the view at the transcript's top, so the
        // popover opens downwards from there. Without a transcript it starts at the view's corner.
        F2PopoverController::presentViewController(list, {origin.x, origin.y, view()->bounds().width(), 0}, view(),
                                                   static_cast<unsigned>(ui::PopoverArrowDirection::Up), true);
        return;
    }
    const auto parent = parentViewController();
    // Pushed on the parent's navigation controller when there is a parent, on this screen's own
    // when there is none.
    if (const auto navigation = parent ? parent->navigationController() : navigationController()) navigation->pushViewController(list, true);
}

// --- Inviting more people ------------------------------------------------------------------------

void F2TransientChatRoomController::setInvitingMode(bool inviting) {
    // Repeated calls with the same value leave the label alone, which lets roomDidChange and the
    // dismissal call this freely.
    if (inviting == invitingMode_) return;
    invitingMode_ = inviting;
    if (inviteSelectionView_) inviteSelectionView_->toField()->setLabel(inviting ? "Invite:" : "To:");
}

// Opens the panel for adding people to a running chat; a room without other users has nothing to
// add to. The pad slides the panel down over the dimmed room, the phone moves it to a screen of
// its own. Both end in dismissInviteViewController, through Cancel or through
// completeInviteViewController.
void F2TransientChatRoomController::invite() {
    if (sendButton()) sendButton()->setEnabled(false);
    if (F2ZQUI::isPad()) {
        // On the pad a popover that is up is closed and the tap ends there; the next tap opens the
        // panel.
        if (const auto popover = F2PopoverController::visiblePopover()) {
            popover->dismissPopoverAnimated(true);
            return;
        }
    }
    if (!transientRoom_ || transientRoom_->subscribedUserCount() == 0) return;
    // Normally made in viewWillAppear. It has to exist before the mode is set, because the mode
    // changes the field's label.
    if (!inviteSelectionView_) createToField();
    setInvitingMode(true);
    std::weak_ptr<F2TransientChatRoomController> weak = sharedAs<F2TransientChatRoomController>();
    const auto panel = contactSelectionContainer_;
    if (F2ZQUI::isPad()) {
        auto f = panel->frame();
        // Starts just above the view: a panel 60 high begins at -60, and adding its height in the
        // animation brings it to 0.
        f.origin.y = -f.size.height;
        panel->setFrame(f);
        view()->addSubview(panel);
        panel->setHidden(false);
        const auto& blocker = blockerView();
        blocker->setAlpha(0);
        blocker->setHidden(false);
        // The order makes the layers: the dimming view over the room, then the panel over the
        // dimming view, so that only the panel can be used.
        view()->bringSubviewToFront(blocker.get());
        view()->bringSubviewToFront(panel.get());
        ui::View::animate(
            0.3,
            [panel, weak] {
                auto g = panel->frame();
                g.origin.y += g.size.height;
                panel->setFrame(g);
                if (auto self = weak.lock()) self->blockerView()->setAlpha(0.5);
            },
            [weak](bool) {
                const auto self = weak.lock();
                if (!self) return;
                // The keyboard and the new bar items wait for the end of the slide, when the field
                // is in its final place.
                self->inviteSelectionView_->becomeFirstResponder();
                const auto parent = self->parentViewController();
                if (!parent) return;
                // Kept for dismissInviteViewController, which puts it back after the "Cancel" set
                // here.
                self->leftBarButtonItem_ = parent->navigationItem()->leftBarButtonItem();
                parent->navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::create("Cancel", ui::BarButtonItemStyle::Plain,
                                                                                         [weak](ui::BarButtonItem&) {
                                                                                             if (auto s = weak.lock()) s->dismissInviteViewController();
                                                                                         }));
                parent->navigationItem()->setRightBarButtonItems({ui::BarButtonItem::create(
                    "Done", ui::BarButtonItemStyle::Plain, [weak](ui::BarButtonItem&) {
                        if (auto s = weak.lock()) s->completeInviteViewController();
                    })});
            });
        return;
    }
    auto screen = std::make_shared<F2ViewController>(userContext());
    screen->setTitle(kInviteContactsTitle);
    auto navigation = F2NavigationController::create(screen);
    screen->navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::create("Cancel", ui::BarButtonItemStyle::Plain, [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->dismissInviteViewController();
    }));
    screen->navigationItem()->setRightBarButtonItem(ui::BarButtonItem::create("Done", ui::BarButtonItemStyle::Plain, [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->completeInviteViewController();
    }));
    // The same panel is moved, not copied, so the field, its tokens and the picker come along.
    // dismissInviteViewController brings it back to this screen's view.
    panel->removeFromSuperview();
    panel->setFrame(screen->view()->bounds());
    screen->view()->addSubview(panel);
    if (picker_) {
        auto f = picker_->view()->frame();
        const double entry = chatEntryAreaView() ? chatEntryAreaView()->frame().size.height : kEntryHeight;
        // A panel of 460 and an entry of 50 give the list 410 less the spacer. The keyboard
        // methods resize it once the keyboard comes up.
        f.size.height = panel->frame().size.height - entry - kToFieldSpacer;
        picker_->view()->setFrame(f);
    }
    panel->setHidden(false);
    navigation->setModalPresentationStyle(ui::ModalPresentationStyle::FormSheet);
    inviteScreen_ = navigation;
    // The field takes the keyboard only when the presentation has finished, and is held weakly in
    // case the screen has gone by then.
    std::weak_ptr<F2ZQInputField> weakField = inviteSelectionView_->toField();
    presentViewController(navigation, true, [weakField] {
        if (auto field = weakField.lock()) field->becomeFirstResponder();
    });
}

// Ends inviting on both devices, for Cancel as well as Done. The tokens are cleared here, so names
// that should be kept must be on the room before this is called.
void F2TransientChatRoomController::dismissInviteViewController() {
    setInvitingMode(false);
    // invite turned Send off, so it is decided anew from the text in the entry.
    if (sendButton()) sendButton()->setEnabled(growingTextView() && !invalidMessageToSend(growingTextView()->text()));
    if (inviteSelectionView_) inviteSelectionView_->toField()->clearRecipients();
    // Settled before the animation starts, so the decision to close rests on the room as it was
    // when the user left the panel.
    const bool nobody = !transientRoom_ || transientRoom_->subscribedUserCount() == 0;
    std::weak_ptr<F2TransientChatRoomController> weak = sharedAs<F2TransientChatRoomController>();
    if (F2ZQUI::isPad()) {
        // The field's contact list popover and keyboard go with the panel: left up they would
        // point at a hidden field, and the next Invite would only close them.
        if (const auto popover = F2PopoverController::visiblePopover(); popover && picker_ && popover->contentViewController() == picker_)
            popover->dismissPopoverAnimated(false);
        if (inviteSelectionView_) inviteSelectionView_->toField()->resignFirstResponder();
        const auto panel = contactSelectionContainer_;
        ui::View::animate(
            0.3,
            [panel, weak] {
                if (!panel) return;
                const auto self = weak.lock();
                // Under a modal navigation the panel stays where it is until it is hidden.
                if (self && std::dynamic_pointer_cast<F2ModalNavigationController>(self->navigationController())) return;
                // The reverse of the slide in invite: a panel 60 high goes from 0 to -60, out of
                // view above the room.
                auto g = panel->frame();
                g.origin.y -= g.size.height;
                panel->setFrame(g);
                if (self) self->blockerView()->setAlpha(0);
            },
            [weak, panel, nobody](bool) {
                const auto self = weak.lock();
                if (!self) return;
                // Hidden only when the slide has ended, or the movement would not be seen. The
                // panel stays in the view tree, which is why isComposing also tests for hidden.
                if (panel) panel->setHidden(true);
                if (const auto parent = self->parentViewController()) {
                    parent->navigationItem()->setLeftBarButtonItem(nullptr);
                    parent->navigationItem()->setRightBarButtonItems(self->barButtonItems_);
                    // Brings back the item that invite saved when its slide ended, after the
                    // temporary Cancel has been cleared.
                    parent->navigationItem()->setLeftBarButtonItem(self->leftBarButtonItem_);
                }
                self->blockerView()->setHidden(true);
                // Closing can take the whole screen away, so it waits until the panel and the bar
                // are back in order.
                if (nobody) self->closeChat();
            });
        return;
    }
    if (contactSelectionContainer_) {
        // The panel returns from the invite screen to this one, hidden, before that screen is
        // dismissed, so it does not go down with it.
        contactSelectionContainer_->setHidden(true);
        contactSelectionContainer_->removeFromSuperview();
        view()->addSubview(contactSelectionContainer_);
    }
    // Dismisses only if the invite screen is still alive and something is presented; a call
    // without an open invite screen, such as from onCancelled, skips this.
    if (inviteScreen_.lock() && presentedViewController()) dismissViewController(true);
    inviteScreen_.reset();
    view()->setNeedsLayout();
    if (nobody) closeChat();
}

void F2TransientChatRoomController::completeInviteViewController() {
    if (inviteSelectionView_ && !inviteSelectionView_->tokens().empty() && transientRoom_) {
        // Must come before the dismissal, which empties the field. The names are first put on the
        // room, then inviteOutstanding acts on what the room holds. An empty field makes Done the
        // same as Cancel.
        recordInvitees();
        transientRoom_->inviteOutstanding();
    }
    dismissInviteViewController();
}
