/*
 * Drives one row of the chat list from room events, presence and button taps to the labels of
 * whichever cell currently shows the row. The room's listener calls end in the update methods,
 * which read the room afresh each time and return early when no cell is attached, so a row can
 * live on while scrolled out of sight. Attaching a cell runs refreshCell, which redraws everything
 * and moves the presence subscription to the person now shown. Controllers have to be owned by a
 * shared_ptr before they subscribe, which is why the static creation functions subscribe and the
 * constructors don't.
 */
#include "src/chat/ui/F2ChatCellController.h"

#include <cstdio>

#include "platform/foundation/Date.h"
#include "platform/text/Calendar.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"
#include "src/chat/core/rooms/CocoaChatRoomListener.h"
#include "src/chat/core/rooms/CocoaTransientChatRoomListener.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/rooms/messages/ChatMessageState.h"
#include "src/chat/core/rooms/messages/ChatTranscript.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/ui/F2ChatCellView.h"
#include "src/chat/ui/F2ZQUI.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cColorHandler.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/shell/User/F2UserContext.h"

using namespace platform::ui;

namespace {

// Length of a fade over the full alpha range; hideCounterAnimated shortens it in proportion to the
// alpha still left.
constexpr double kCounterFadeSeconds = 0.3;
constexpr double kCounterFlashSeconds = 0.15;

// The person's colour in the user's address book, when the mail engine gives one.
std::optional<Color> personColour(const std::weak_ptr<F2UserContext>& weakContext, int uuid) {
    // The context is held only weakly, and the manager and colour handler can be missing too. Any
    // gap gives nullopt, which callers hand to setSpdlColor, so the cell falls back to its plain
    // colour.
    const auto context = weakContext.lock();
    const auto& manager = context ? context->messageManager() : nullptr;
    const auto colours = manager ? manager->colorHandler() : nullptr;
    if (!colours) return std::nullopt;
    return F2ZQUI::colorFromSpdlIndex(colours->GetColor(static_cast<MSG::UUID>(uuid)).color);
}

// True once at least one message in the transcript has the state Sent; a room without a transcript
// counts as nothing sent. The rows use it to choose between "Awaiting response" and no text at
// all.
bool sentSomething(const IChatRoom& room) {
    const auto transcript = room.chatTranscript();
    return transcript && !transcript->containsNoMessagesInState(ChatMessageState::Sent);
}

}  // namespace

// --- Common.

F2ChatCellController::~F2ChatCellController() {
    // The cell may outlive its controller, so its link back is cut here. The derived destructors
    // have already run by now and have taken the room listeners off.
    if (chatCell_) chatCell_->clearController();
}

// Uses shared_from_this, so it can't run from a constructor. The listener object is kept in
// listener_ because the same pointer is needed to take it off the room again.
void F2ChatCellController::subscribe() {
    const auto room = chatRoom();
    if (!room) return;
    listener_ = CocoaChatRoomListener::create(std::static_pointer_cast<ChatRoomListenerProtocol>(shared_from_this()));
    room->addChatRoomListener(listener_);
}

// The derived destructors call this, not the base one: chatRoom() is virtual, and in the base
// destructor it would resolve to the version that returns null, leaving the listener on the room.
void F2ChatCellController::desubscribe() {
    if (const auto room = chatRoom(); room && listener_) room->removeChatRoomListener(listener_);
    listener_.reset();
}

// Setting the same cell again is a no-op here, though the overrides still refresh it. Passing null
// just drops the cell.
void F2ChatCellController::setChatCell(const std::shared_ptr<F2ChatCellView>& cell) {
    if (cell == chatCell_) return;
    chatCell_ = cell;
    if (chatCell_) chatCell_->setController(shared_from_this());
}

void F2ChatCellController::clearCell() { chatCell_.reset(); }

void F2ChatCellController::unsubscribePresence(const std::weak_ptr<F2UserContext>& weakContext) {
    if (const auto context = weakContext.lock(); context && context->peoplePresenceService())
        context->peoplePresenceService()->unsubscribe(this);
}

// Callers run unsubscribePresence first, since the row follows one person at a time and the dot
// would otherwise also react to the previous one.
void F2ChatCellController::subscribePresence(const std::weak_ptr<F2UserContext>& weakContext, int uuid) {
    const auto context = weakContext.lock();
    if (!context || !context->peoplePresenceService()) return;
    context->peoplePresenceService()->subscribe(shared_from_this(), static_cast<std::uint32_t>(uuid));
}

// The uuid is ignored because the row is subscribed to a single person, so whatever arrives
// belongs to its dot.
void F2ChatCellController::gotPresenceForUuid(F2PeoplePresenceService&, const PersonPresence& presence, std::uint32_t) {
    if (chatCell_) chatCell_->setStatus(presence.presence);
}

std::string F2ChatCellController::createCountString(int count) { return count >= 99 ? "99+" : std::to_string(count); }

std::string F2ChatCellController::conditionMessageText(const std::string& text) {
    std::string body = text;
    // One line feed at most is removed from the end: "a\nb\n" becomes "a / b", while "a\n\n"
    // becomes "a / ".
    if (!body.empty() && body.back() == '\n') body.pop_back();
    std::string shown;
    for (char c : body) {
        if (c == '\n') shown += " / ";
        else shown += c;
    }
    return shown;
}

std::string F2ChatCellController::timestampWithTime(long time) {
    const auto parts = platform::text::Calendar::components(platform::Date{static_cast<double>(time)});
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", parts.hour, parts.minute);
    return text;
}

void F2ChatCellController::updateTitle() {
    const auto room = chatRoom();
    if (!chatCell_ || !room) return;
    chatCell_->titleLabel()->setText(room->roomTitle());
    chatCell_->titleLabel()->setHidden(false);
}

// Shows the indicator left of the right edge, further in when the counter is visible. In a cell
// 320 wide its x is 268 without the counter and 242 with it. Only x is decided here; the cell's
// layoutSubviews keeps that x and sets the rest of the frame.
void F2ChatCellController::updateTyping() {
    const auto room = chatRoom();
    if (!chatCell_ || !room) return;
    const auto& indicator = chatCell_->typingIndicator();
    if (room->isParticipantTyping()) {
        auto frame = indicator->frame();
        frame.origin.x = chatCell_->bounds().width() - (chatCell_->countLabel()->isHidden() ? 52 : 78);
        indicator->setFrame(frame);
        indicator->setHidden(false);
        indicator->startAnimating();
    } else {
        indicator->stopAnimating();
        indicator->setHidden(true);
    }
}

// Hides both labels as a starting point; the overrides call this first and then show again only
// what they have text for. That way a sender left from an earlier message can't linger.
void F2ChatCellController::updateMessageAndSender() {
    if (!chatCell_) return;
    chatCell_->senderLabel()->setHidden(true);
    chatCell_->messageLabel()->setHidden(true);
    updateTyping();
}

void F2ChatCellController::updateUnreadCountLabelAnimated(bool animated) {
    if (const auto room = chatRoom()) updateCounter(room->unreadCount(), animated);
}

// The count label's hidden flag serves as the record of whether the counter is showing. Going from
// 0 to 3 reveals it, 3 to 4 rewrites the text and flashes if animated, 4 to 0 hides it, and 0
// while already hidden does nothing.
void F2ChatCellController::updateCounter(int count, bool animated) {
    if (!chatCell_) return;
    if (count > 0) {
        chatCell_->setCounterText(createCountString(count));
        if (chatCell_->countLabel()->isHidden()) revealCounterAnimated(animated);
        else if (animated) flashCounter();
    } else if (!chatCell_->countLabel()->isHidden()) {
        hideCounterAnimated(animated);
    }
}

void F2ChatCellController::revealCounterAnimated(bool animated) {
    const auto bubble = chatCell_->countImage();
    // Start from transparent so the fade has something to run from. The label is unhidden at once,
    // so an update arriving during the fade counts as a change to a visible counter and not as a
    // second reveal.
    bubble->setAlpha(0);
    chatCell_->countLabel()->setHidden(false);
    bubble->setHidden(false);
    if (!animated) {
        bubble->setAlpha(1);
        return;
    }
    View::animate(kCounterFadeSeconds, 0, ViewAnimationOptions::CurveLinear, [bubble] { bubble->setAlpha(1); });
}

void F2ChatCellController::hideCounterAnimated(bool animated) {
    const auto bubble = chatCell_->countImage();
    const auto label = chatCell_->countLabel();
    if (!animated) {
        label->setHidden(true);
        bubble->setHidden(true);
        bubble->setAlpha(0);
        return;
    }
    // The time follows the remaining alpha: a bubble at 0.5 fades in 0.15 seconds, not 0.3. Hiding
    // waits for the completion block, because hiding straight away would cut the fade off. The
    // blocks hold the views by shared_ptr, so they don't depend on the controller or the cell
    // still being there.
    View::animate(bubble->alpha() * kCounterFadeSeconds, 0, ViewAnimationOptions::CurveLinear, [bubble] { bubble->setAlpha(0); },
                  [bubble, label](bool) {
                      label->setHidden(true);
                      bubble->setHidden(true);
                      bubble->setAlpha(0);
                  });
}

void F2ChatCellController::flashCounter() {
    const auto bubble = chatCell_->countImage();
    bubble->setAlpha(1);
    // Autoreverse only plays the way back; the value set in the block is still 0.5, so the
    // completion block puts the bubble back to full alpha.
    View::animate(kCounterFlashSeconds, 0, ViewAnimationOptions::CurveLinear | ViewAnimationOptions::Autoreverse,
                  [bubble] { bubble->setAlpha(0.5); }, [bubble](bool) { bubble->setAlpha(1); });
}

// --- Persistent rooms.

std::shared_ptr<F2PersistentChatCellController> F2PersistentChatCellController::controllerWithPersistentChatRoom(
    const std::shared_ptr<PersistentChatRoom>& room, const std::shared_ptr<F2UserContext>& userContext) {
    // Subscribing needs shared_from_this, which works only after make_shared has returned.
    auto controller = std::make_shared<F2PersistentChatCellController>(room, userContext);
    controller->subscribe();
    return controller;
}

F2PersistentChatCellController::F2PersistentChatCellController(std::shared_ptr<PersistentChatRoom> room,
                                                               const std::shared_ptr<F2UserContext>& userContext)
    : room_(std::move(room)), userContext_(userContext) {}

F2PersistentChatCellController::~F2PersistentChatCellController() { desubscribe(); }

std::shared_ptr<IChatRoom> F2PersistentChatCellController::chatRoom() const { return room_; }

void F2PersistentChatCellController::setChatCell(const std::shared_ptr<F2ChatCellView>& cell) {
    F2ChatCellController::setChatCell(cell);
    refreshCell();
}

// Clears what depends on the person before looking for one, so a room nobody else has written in
// shows neither the colour nor the presence of an earlier sender.
void F2PersistentChatCellController::refreshCell() {
    if (!chatCell_) return;
    chatCell_->setSpdlColor(std::nullopt);
    updateTitle();
    unsubscribePresence(userContext_);
    if (const auto sender = room_->findLastRemoteUserToSendMessage()) {
        subscribePresence(userContext_, sender->uuid());
        chatCell_->setSpdlColor(personColour(userContext_, sender->uuid()));
    }
    // Pure white stands for no colour of its own, so the cell picks the title colour itself. Other
    // values are scaled from 0-255 to 0-1: 255, 51, 0 becomes 1.0, 0.2, 0.0.
    const auto colour = room_->summaryColour();
    if (colour.red == 255 && colour.green == 255 && colour.blue == 255)
        chatCell_->setRoomColor(std::nullopt);
    else
        chatCell_->setRoomColor(Color{colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, 1});
    updateMessageAndSender();
    updateUnreadCountLabelAnimated(false);
}

void F2PersistentChatCellController::updateMessageAndSender() {
    F2ChatCellController::updateMessageAndSender();
    if (!chatCell_) return;
    // Only messages from other users are previewed; the local user's own messages matter just for
    // the "Awaiting response" text below. The base call has already hidden the sender, so the
    // branch without a message leaves it alone.
    const auto message = std::as_const(*room_).findLastMessageFromRemoteUser();
    if (message) {
        chatCell_->senderLabel()->setText(message->senderName());
        chatCell_->senderLabel()->setHidden(false);
        chatCell_->statusDotImageView()->setHidden(false);
        chatCell_->messageLabel()->setText(conditionMessageText(message->text()));
        chatCell_->messageLabel()->setHidden(false);
        chatCell_->timestampLabel()->setText(timestampWithTime(message->time()));
        chatCell_->timestampLabel()->setHidden(false);
    } else {
        chatCell_->statusDotImageView()->setHidden(true);
        chatCell_->timestampLabel()->setHidden(true);
        const bool awaiting = sentSomething(*room_);
        chatCell_->messageLabel()->setText(awaiting ? kAwaitingResponse : "");
        chatCell_->messageLabel()->setHidden(!awaiting);
    }
    // The cell places the message line according to whether the sender label is hidden, so a
    // change here needs a new layout pass.
    chatCell_->setNeedsLayout();
}

// --- Open chats.

std::shared_ptr<F2TransientChatCellController> F2TransientChatCellController::controllerWithTransientChatRoom(
    const std::shared_ptr<TransientChatRoom>& room, F2ChatInviteAcceptDeclineObserver* observer,
    const std::shared_ptr<F2UserContext>& userContext) {
    auto controller = std::make_shared<F2TransientChatCellController>(room, observer, userContext);
    controller->setAcceptDeclineMode(false);
    controller->subscribe();
    controller->subscribeTransient();
    return controller;
}

F2TransientChatCellController::F2TransientChatCellController(std::shared_ptr<TransientChatRoom> room,
                                                             F2ChatInviteAcceptDeclineObserver* observer,
                                                             const std::shared_ptr<F2UserContext>& userContext)
    : room_(std::move(room)), observer_(observer), userContext_(userContext) {}

// Buttons and listeners are detached while room_ and the cell are still members of a whole object;
// the base destructor then cuts the cell's link. The transient listener is separate from the
// general one and has to be removed on its own.
F2TransientChatCellController::~F2TransientChatCellController() {
    unbindButtons();
    if (room_ && transientListener_) room_->removeTransientChatRoomListener(transientListener_);
    desubscribe();
}

void F2TransientChatCellController::subscribeTransient() {
    if (!room_) return;
    transientListener_ = CocoaTransientChatRoomListener::create(
        std::static_pointer_cast<F2TransientChatCellController>(shared_from_this()));
    room_->addTransientChatRoomListener(transientListener_);
}

std::shared_ptr<IChatRoom> F2TransientChatCellController::chatRoom() const { return room_; }

// An invitation is a room not yet acknowledged; without a room the answer is false.
bool F2TransientChatCellController::isChatInvite() const { return room_ && !room_->isAcknowledged(); }

// The mode is remembered even when no cell is attached, and refreshCell applies it to the next
// cell.
void F2TransientChatCellController::setAcceptDeclineMode(bool mode) {
    acceptDeclineMode_ = mode;
    if (chatCell_) chatCell_->setAcceptDeclineMode(mode);
}

void F2TransientChatCellController::bindButtons() {
    if (!chatCell_) return;
    // The controller owns the cell, which owns the buttons and their actions, so a strong capture
    // would form a cycle and keep all of them alive. Locking inside the action also keeps the
    // controller alive for the length of the tap.
    std::weak_ptr<F2ChatCellController> weak = shared_from_this();
    acceptAction_ = chatCell_->acceptButton()->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        if (auto self = std::static_pointer_cast<F2TransientChatCellController>(weak.lock())) self->accept();
    });
    declineAction_ = chatCell_->declineButton()->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        if (auto self = std::static_pointer_cast<F2TransientChatCellController>(weak.lock())) self->decline();
    });
}

// Works on the cell held right now, so it has to run before chatCell_ is replaced or reset. An id
// of 0 means nothing is bound, which makes a second call harmless.
void F2TransientChatCellController::unbindButtons() {
    if (!chatCell_) return;
    if (acceptAction_) chatCell_->acceptButton()->removeAction(acceptAction_);
    if (declineAction_) chatCell_->declineButton()->removeAction(declineAction_);
    acceptAction_ = declineAction_ = 0;
}

void F2TransientChatCellController::setChatCell(const std::shared_ptr<F2ChatCellView>& cell) {
    // The old cell can go on to show another row. If its buttons kept these actions, a tap there
    // would accept or decline this row's room, so they come off before the base call swaps the
    // cell.
    if (cell && cell != chatCell_) unbindButtons();
    F2ChatCellController::setChatCell(cell);
    refreshCell();
}

void F2TransientChatCellController::clearCell() {
    // Same order as in setChatCell: after the base call there would be no cell left to remove the
    // actions from.
    unbindButtons();
    F2ChatCellController::clearCell();
}

void F2TransientChatCellController::refreshCell() {
    if (!chatCell_) return;
    chatCell_->setSpdlColor(std::nullopt);
    unsubscribePresence(userContext_);
    // The row stands for whoever wrote last; until someone has written, it stands for the person
    // who started the chat. With neither, it has no presence subscription and no personal colour.
    auto person = room_->findLastRemoteUserToSendMessage();
    if (!person) person = room_->evaluateInitiator();
    if (person) {
        subscribePresence(userContext_, person->uuid());
        chatCell_->setSpdlColor(personColour(userContext_, person->uuid()));
    }
    updateTitle();
    chatCell_->setRoomColor(std::nullopt);
    updateMessageAndSender();
    updateUnreadCountLabelAnimated(false);
    // Runs after the title and message updates so that the scheme has the last word on the label
    // colours. It can reset the cell to its default colours, which use the personal colour set
    // further up.
    updateBackgroundColor();
    chatCell_->setAcceptDeclineMode(acceptDeclineMode_);
    // refreshCell can run many times on one cell. Without the unbind, each run would add another
    // action per button, and one tap would call accept several times.
    unbindButtons();
    bindButtons();
}

void F2TransientChatCellController::updateTitle() {
    if (!chatCell_) return;
    chatCell_->titleLabel()->setText(room_->roomTitle() + " " + room_->additionalUsersText());
    chatCell_->titleLabel()->setHidden(false);
    // With no subscribed users the title just set is replaced by one made from the invitees, and
    // the cell is marked empty.
    if (room_->subscribedUserCount() == 0) {
        pendingTitleText();
        chatCell_->setEmpty(true);
    } else {
        chatCell_->setEmpty(false);
    }
}

// Picks a title for a room without subscribed users. An active room keeps its own title; otherwise
// spdl invitees take precedence over uuid invitees, and with neither it reads "New Chat".
void F2TransientChatCellController::pendingTitleText() {
    if (!chatCell_) return;
    const auto& title = chatCell_->titleLabel();
    if (room_->isActive()) {
        title->setText(room_->roomTitle());
        return;
    }
    const auto uuids = room_->getUuidInvitees();
    const auto spdls = room_->getSpdlInvitees();
    if (uuids.empty() && spdls.empty()) {
        title->setText(kNewChat);
        return;
    }
    if (!spdls.empty()) {
        // The bare name is used only for a single invitee in total: one spdl "Desk" gives "Desk",
        // but "Desk" plus one uuid gives "Desk and others".
        title->setText(uuids.empty() && spdls.size() == 1 ? spdls.front() : spdls.front() + " and others");
        return;
    }
    const bool others = uuids.size() > 1;
    const auto context = userContext_.lock();
    std::weak_ptr<F2ChatCellController> weak = shared_from_this();
    // Handed to the person object so the title can be written again with its name later. The block
    // looks up the controller, cell and invitee when it runs: the controller may be gone, the row
    // may be in a different cell, and invitee_ is still empty if the block runs during the first
    // personWithUUID call. In that last case the title set below covers it.
    auto retitle = [weak, others] {
        auto self = std::static_pointer_cast<F2TransientChatCellController>(weak.lock());
        if (!self || !self->chatCell_ || !self->invitee_) return;
        const auto name = self->invitee_->name();
        self->chatCell_->titleLabel()->setText(others ? name + " and others" : name);
    };
    invitee_ = KXAMessagePerson::personWithUUID(static_cast<MSG::UUID>(uuids.front()), context ? context->messageManager() : nullptr,
                                                retitle);
    const auto name = invitee_ ? invitee_->name() : std::string();
    title->setText(others ? name + " and others" : name);
}

void F2TransientChatCellController::updateMessageAndSender() {
    F2ChatCellController::updateMessageAndSender();
    if (!chatCell_) return;
    const auto message = std::as_const(*room_).findLastMessageFromRemoteUser();
    const auto initiator = room_->evaluateInitiator();
    if (message) {
        chatCell_->senderLabel()->setText(message->senderName() + ":");
        // The name is shown only if the last message came from someone other than the person who
        // started the chat. With no known initiator it stays visible.
        chatCell_->senderLabel()->setHidden(initiator && message->userUuid() == initiator->uuid());
        chatCell_->messageLabel()->setText(conditionMessageText(message->text()));
        chatCell_->messageLabel()->setHidden(false);
        chatCell_->timestampLabel()->setText(timestampWithTime(message->time()));
        chatCell_->timestampLabel()->setHidden(false);
    } else {
        chatCell_->timestampLabel()->setHidden(true);
        const bool awaiting = sentSomething(*room_);
        chatCell_->messageLabel()->setText(awaiting ? kAwaitingResponse : "");
        chatCell_->messageLabel()->setHidden(!awaiting);
    }
    // The dot disappears only when the room is uninitiated and has no remote message; either an
    // initiated room or a message is enough to keep it.
    chatCell_->statusDotImageView()->setHidden(room_->isUninitiated() && !message);
    chatCell_->setNeedsLayout();
}

// The first matching state wins: an inactive room is drawn inactive even if it was never
// acknowledged. A selected cell is selected again instead of getting the default scheme, because
// that scheme clears the selection.
void F2TransientChatCellController::updateBackgroundColor() {
    if (!chatCell_) return;
    if (!room_->isActive()) chatCell_->setInactiveColourScheme();
    else if (!room_->isAcknowledged()) chatCell_->setHighlightedColorScheme();
    else if (chatCell_->isSelected()) chatCell_->setSelected(true, false);
    else chatCell_->setDefaultColorScheme();
}

// Blanks the row but keeps the cell and the listeners, which go away with the controller. With the
// count label hidden, updateCounter treats the counter as not showing.
void F2TransientChatCellController::onClosed() {
    if (!chatCell_) return;
    for (const auto& label : {chatCell_->titleLabel(), chatCell_->senderLabel(), chatCell_->messageLabel()}) {
        label->setText("");
        label->setHidden(true);
    }
    chatCell_->setCounterText("");
    chatCell_->countLabel()->setHidden(true);
    chatCell_->countImage()->setHidden(true);
}

void F2TransientChatCellController::onAcknowledged() {
    if (chatCell_) chatCell_->setDefaultColorScheme();
    // Goes through the controller's own setter, so the remembered mode is cleared along with the
    // cell's and a later refresh doesn't bring the buttons back.
    setAcceptDeclineMode(false);
    if (observer_) observer_->chatAcknowledgedElsewhere();
}

void F2TransientChatCellController::accept() {
    // The observer may drop this controller while reacting, so a reference is held until the
    // method ends. The room is copied for the same reason, as the observer receives it by
    // reference.
    auto keep = shared_from_this();
    auto room = room_;
    room->acknowledge();
    if (chatCell_) chatCell_->setAcceptDeclineMode(false);
    if (observer_) observer_->didAcceptTransientChatInvite(room);
}

void F2TransientChatCellController::decline() {
    auto keep = shared_from_this();
    auto room = room_;
    // The room is told before the observer, so the observer is called after ignore() has returned;
    // accept() keeps the same order with acknowledge().
    room->ignore();
    if (chatCell_) chatCell_->setAcceptDeclineMode(false);
    if (observer_) observer_->didDeclineTransientChatInvite(room);
}
