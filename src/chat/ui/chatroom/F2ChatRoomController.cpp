/*
 * Runs the screen of one chat room: it builds the transcript, entry bar and typing line, and
 * passes events between them, the room and the session. viewDidLoad creates the views and then
 * calls attach, which hooks the current room up through a listener, a message tracker and a
 * transcript controller; detach undoes this, and prepareForReuse runs both around a change of
 * room. Typed text goes from the entry to the room as pending text and typing notices, and on
 * sending as a message. Room events come back through the on... methods, which refill or extend
 * the transcript. Keyboard events set keyboardTop_, which layoutRoomViews reads later.
 */
#include "src/chat/ui/chatroom/F2ChatRoomController.h"

#include "platform/app/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Url.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "src/chat/app/F2ZQSessionModel.h"
#include "src/chat/core/rooms/CocoaChatRoomListener.h"
#include "src/chat/core/rooms/IChatRoom.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/rooms/messages/ChatMessageState.h"
#include "src/chat/core/rooms/messages/ChatTranscript.h"
#include "src/chat/core/rooms/messages/IChatMessageFactory.h"
#include "src/chat/core/session/ZQSession.h"
#include "src/chat/ui/chatroom/ChatMessageTracker.h"
#include "src/chat/ui/chatroom/ChatTranscriptController.h"
#include "src/chat/ui/chatroom/F2ChatRoomView.h"
#include "src/foundation/kxlib/KestrolanUIApplication.h"
#include "src/theme/Utility/KXKeyboard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/ui/PopoverController.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/home/hints/F2EducationPopoverContext.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/chat/core/users/ChatRoomUser.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/core/users/ChatUserNameInfo.h"
#include "src/chat/core/users/ChatUserSpdlInfo.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "src/chat/core/session/IZQNotifier.h"
#include "src/chat/ui/F2ZQUI.h"
#include "platform/text/Utf16.h"
#include "src/shell/Links/F2CommandLink.h"
#include "src/shell/Links/F2LinkParser.h"
#include "src/shell/User/F2UserContextZQStuff.h"
#include "src/contacts/ui/F2ContactInfoViewController.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/uihelpers/BlockingView/F2BlockingView.h"
#include "src/chat/ui/chatroom/users/F2UserOverlayViewController.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Rect;

namespace {

// Reverses chatRoomPercentEncoded: "a%20b" becomes "a b". A percent sign without two hex digits
// after it is kept as it stands, so "50%" and "%zz" come through unchanged.
std::string chatRoomPercentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text and be hex before std::stoi sees them, as it throws
        // on text that holds no number. The casts to unsigned char are needed because
        // std::isxdigit is undefined for negative char values.
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            // Skips the two digits; the loop's own step passes the percent sign.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A command as an address part: anything but letters, digits and "-._~" as %XX.
std::string chatRoomPercentEncoded(const std::string& text) {
    static const char* const digits = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Works byte by byte, so a UTF-8 letter of two bytes gives two escapes: the bytes C3 and
        // A9 become "%C3%A9". Unsigned, so that the shift below gives an index from 0 to 15.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += digits[u >> 4];
            out += digits[u & 15];
        }
    }
    return out;
}

// Lets handleLink compare URL schemes without regard to case, so "HTTP" matches "http".
std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// The room may be null, and the methods that use it test for that. Nothing is attached to it yet:
// attach needs the views, so it waits for viewDidLoad.
F2ChatRoomController::F2ChatRoomController(std::shared_ptr<IChatRoom> room, std::shared_ptr<F2ZQSessionModel> session,
                                           const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), room_(std::move(room)), session_(std::move(session)) {
    if (room_) setTitle(room_->roomTitle());
}

// detach asks for no shared pointer to this object, which could not be had any more once the
// destructor runs.
F2ChatRoomController::~F2ChatRoomController() { detach(); }

// The size is only a starting one; the subviews follow later changes through their autoresizing
// masks and layoutRoomViews.
void F2ChatRoomController::loadView() { setView(platform::ui::View::create(Rect(0, 0, 320, 416))); }

// Builds the view tree from back to front, then connects the callbacks, and calls attach last,
// because attach fills the transcript view, the entry and the Send button made here.
void F2ChatRoomController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    const auto root = view();
    root->setBackgroundColor(UIColorF2Theme::F2gray11());
    const auto bounds = root->bounds();
    chatRoomView_ = F2ChatRoomView::create(Rect(0, 0, bounds.width(), bounds.height()));
    chatRoomView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    root->addSubview(chatRoomView_);
    const double transcriptHeight = bounds.height() - kEntryHeight;
    transcriptView_ = ChatTranscriptView::create(Rect(0, 0, bounds.width(), transcriptHeight));
    transcriptView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    chatRoomView_->addSubview(transcriptView_);

    // The typing line lies on the transcript's lower edge while somebody types.
    typingLabel_ = platform::ui::Label::create();
    typingLabel_->setFrame(Rect(0, transcriptHeight - kTypingHeight, bounds.width(), kTypingHeight));
    typingLabel_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin);
    if (auto font = UIFontF2Theme::F2helveticaNeue(12)) typingLabel_->setFont(*font);
    if (F2ZQUI::isPad()) {
        typingLabel_->setBackgroundColor(platform::ui::Color::hex(0x181818).withAlpha(0.75));
        typingLabel_->setTextColor(UIColorF2Theme::F2white());
    } else {
        typingLabel_->setBackgroundColor(UIColorF2Theme::F2gray11());
        typingLabel_->setTextColor(UIColorF2Theme::F2gray2());
    }
    typingLabel_->setHidden(true);
    chatRoomView_->addSubview(typingLabel_);

    // In a width of 320 the entry takes 0 to 246 and the button, set below, 252 to 314, which
    // leaves 6 points between them and 6 at the right edge.
    entry_ = F2GrowingTextView::create(Rect(0, 0, bounds.width() - 74, kEntryHeight), Rect(6, 7, bounds.width() - 86, 30));
    entry_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    entry_->textInput()->setAccessibilityLabel(kPlaceholder);
    entry_->textInput()->setBackgroundColor(UIColorF2Theme::F2white());
    sendButton_ = platform::ui::Button::create(kSendTitle);
    sendButton_->setFrame(Rect(bounds.width() - 68, 0, 62, kEntryHeight));
    sendButton_->setTitleColor(UIColorF2Theme::F2gray5());
    sendButton_->setTitleColor(UIColorF2Theme::F2gray6(), platform::ui::ControlState::Disabled);
    if (auto font = UIFontF2Theme::F2avenirHeavy(14)) sendButton_->titleLabel()->setFont(*font);
    // The button belongs to this controller, so a strong pointer in its action would make a cycle
    // and neither would be freed.
    std::weak_ptr<F2ChatRoomController> weak = sharedAs<F2ChatRoomController>();
    sendButton_->addAction(platform::ui::ControlEvents::TouchUpInside, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->sendMessage();
    });
    entryBar_ = F2ChatEntryAreaView::create(Rect(0, bounds.height() - kEntryHeight, bounds.width(), kEntryHeight), entry_, sendButton_);
    entryBar_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin);
    entryBar_->setBackgroundColor(UIColorF2Theme::F2gray1());
    entry_->initializeWithDelegate(std::static_pointer_cast<F2GrowingTextViewDelegate>(sharedAs<F2ChatRoomController>()), 1, 3);
    entry_->setPlaceholderText(kPlaceholder);
    chatRoomView_->addSubview(entryBar_);
    chatRoomView_->setMiddle(transcriptView_);
    chatRoomView_->setBottom(entryBar_);
    chatRoomView_->setTypingInfo(typingLabel_);
    transcriptView_->setDelegate(std::static_pointer_cast<ChatTranscriptViewDelegate>(sharedAs<F2ChatRoomController>()));
    // Black: whoever shows it sets how much it dims (it fades in and out).
    blockerView_ = platform::ui::View::create(root->bounds());
    blockerView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    blockerView_->setBackgroundColor(UIColorF2Theme::F2black());
    blockerView_->setAlpha(0.5);
    blockerView_->setHidden(true);
    root->addSubview(blockerView_);
    KXKeyboard::subscribe(std::static_pointer_cast<KXKeyboardEventCallbacks>(sharedAs<F2ChatRoomController>()));
    if (F2ZQUI::isPad()) {
        orientationObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
            platform::Device::kOrientationDidChangeNotification, [weak](const platform::Notification&) {
                // After the interface has turned, so the page's new place is read.
                platform::dispatch::Queue::main()->async([weak] {
                    if (auto self = weak.lock()) self->orientationChanged();
                });
            });
    }
    // Must stay last: it hands transcriptView_ to the transcript controller, puts saved text into
    // entry_ and sets the state of sendButton_.
    attach();
}

// Makes either of the two participants buttons; show is captured by value and decides whether a
// tap opens or closes the users screen.
std::shared_ptr<platform::ui::Button> F2ChatRoomController::makeParticipantsButton(const char* title, const char* label, bool show,
                                                                                const Rect& frame) {
    auto button = platform::ui::Button::create(title);
    button->setFrame(frame);
    button->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin);
    button->setTitleColor(UIColorF2Theme::F2amber());
    if (auto font = UIFontF2Theme::F2avenirHeavy(12)) button->titleLabel()->setFont(*font);
    button->setAccessibilityLabel(label);
    std::weak_ptr<F2ChatRoomController> weak = sharedAs<F2ChatRoomController>();
    button->addAction(platform::ui::ControlEvents::TouchUpInside, [weak, show](platform::ui::Control&, const platform::ui::Event*) {
        const auto self = weak.lock();
        if (!self) return;
        if (show) {
            self->showUsersScreen();
        } else {
            self->hideUsersScreen();
        }
    });
    return button;
}

// Places the room between the title bar and the keyboard, or the view's bottom when keyboardTop_
// is empty. With a bar of 44, a view of 416 and a keyboard top at 200, the room starts at 44 and
// is 156 high.
void F2ChatRoomController::layoutRoomViews() {
    if (!isViewLoaded() || !chatRoomView_) return;
    const auto bounds = view()->bounds();
    const double top = topBarHeight();
    // keyboardTop_ is in the coordinates of the root view, not of chatRoomView_. It is capped at
    // the view's height, so a keyboard edge lying below the view does not stretch the room.
    const double end = keyboardTop_ ? std::min(*keyboardTop_, bounds.height()) : bounds.height();
    // A keyboard edge above the title bar would give a negative height; zero is used instead.
    chatRoomView_->setFrame(Rect(0, top, bounds.width(), std::max(0.0, end - top)));
    chatRoomView_->setNeedsLayout();
    chatRoomView_->layoutIfNeeded();
}

// --- The keyboard.

namespace {
// The keyboard's top edge in a view's coordinates; a view in no window takes the keyboard frame's
// own bottom.
double chatRoomKeyboardTop(const platform::ui::View& view, const Rect& keyboard) {
    const double top = KXKeyboard::calculateKeyboardIntersectionHeightForView(view, keyboard);
    // Zero is taken as no answer. A keyboard frame at y 200 with a height of 216 then gives 416.
    return top != 0 ? top : keyboard.y() + keyboard.height();
}
}  // namespace

void F2ChatRoomController::keyboardWillShow(const platform::Notification& notification) {
    // A screen off the window (the other room kind kept by the container) is not met by the keyboard.
    if (!isViewLoaded() || !view()->window() || !chatRoomView_) return;
    // A true result means the event has been dealt with while people are being invited;
    // keyboardTop_ is then left as it was and the room is not resized here.
    if (keyboardWillShowWhileInviting(notification)) return;
    const double top = chatRoomKeyboardTop(*chatRoomView_, KXKeyboard::keyboardBoundsFromNotification(notification));
    // The top comes in the room view's coordinates, so the room's own offset is added: 156 in a
    // room that starts at 44 is stored as 200. A later layoutRoomViews then reaches the same edge
    // as the animation below.
    keyboardTop_ = chatRoomView_->frame().minY() + top;
    sizeView(top, KXKeyboard::keyboardAnimationDurationFromNotification(notification),
             static_cast<unsigned>(KXKeyboard::keyboardAnimationOptionsFromNotification(notification)));
}

void F2ChatRoomController::keyboardWillHide(const platform::Notification& notification) {
    if (!isViewLoaded() || !chatRoomView_) return;
    // Cleared before the inviting check, so the old edge is forgotten even when that check ends
    // the method.
    keyboardTop_.reset();
    if (keyboardWillHideWhileInviting(notification)) return;
    // The room goes back to the whole screen under the title bar.
    sizeView(view()->bounds().height() - chatRoomView_->frame().minY(), KXKeyboard::keyboardAnimationDurationFromNotification(notification),
             static_cast<unsigned>(KXKeyboard::keyboardAnimationOptionsFromNotification(notification)));
}

// Handles a pad keyboard that is moved, split or docked without being shown or hidden. It is
// skipped while inviting.
void F2ChatRoomController::keyboardDidChangeFrame(const platform::Notification& notification) {
    if (!F2ZQUI::isPad() || !isViewLoaded() || !view()->window() || !chatRoomView_ || invitingMode()) return;
    const Rect keyboard = KXKeyboard::keyboardBoundsFromNotification(notification);
    const Rect inView = view()->convertRectFrom(keyboard, nullptr);
    const double height = view()->bounds().height();
    const double entryTop = height - (entryBar_ ? entryBar_->frame().height() : kEntryHeight);
    constexpr unsigned linear = static_cast<unsigned>(platform::ui::ViewAnimationOptions::CurveLinear);
    // The room shrinks only for a keyboard that reaches into the entry bar's strip. In a view 700
    // high with a bar of 44, the strip starts at 656: a keyboard from 436 to 700 counts, while one
    // floating from 300 to 516, or one starting at 700, does not.
    if (inView.minY() < height && inView.maxY() > entryTop) {
        const double top = chatRoomKeyboardTop(*chatRoomView_, keyboard);
        keyboardTop_ = chatRoomView_->frame().minY() + top;
        sizeView(top, 0.2, linear);
    } else {
        // Undocked above the entry bar, or gone: the room keeps the whole screen.
        keyboardTop_.reset();
        sizeView(height - chatRoomView_->frame().minY(), 0.2, linear);
    }
}

// Animates the room view to a new height, leaving its origin and width alone. A reader at the
// newest message is kept there throughout; elsewhere the transcript is not scrolled.
void F2ChatRoomController::sizeView(double height, double duration, unsigned options) {
    if (!chatRoomView_) return;
    // Taken before the recipient panel is sized, so the frames set below use the origin and width
    // from before that step.
    const Rect noted = chatRoomView_->frame();
    sizeRecipientPanel(height);
    // Must be read before the resize, since a changed height changes what counts as the bottom.
    // The view is asked whether it is ready first.
    const bool atBottom = transcriptView_ && transcriptView_->isReadyToPopulate() && transcriptView_->isAtBottom();
    if (atBottom) transcriptView_->startHuggingTheBottom();
    // Over a new chat's recipient panel the room is resized at once, in step with the panel.
    if (isComposing()) chatRoomView_->setFrame(Rect(noted.minX(), noted.minY(), noted.width(), height));
    std::weak_ptr<F2ChatRoomController> weak = sharedAs<F2ChatRoomController>();
    platform::ui::View::animate(
        duration, 0, static_cast<platform::ui::ViewAnimationOptions>(options),
        [&] {
            chatRoomView_->setFrame(Rect(noted.minX(), noted.minY(), noted.width(), height));
            chatRoomView_->layoutIfNeeded();
        },
        [weak, atBottom](bool) {
            // The screen may be gone by the time the animation ends. Hugging is stopped only if
            // this call started it, as told by the captured atBottom.
            const auto self = weak.lock();
            if (self && atBottom && self->transcriptView_) self->transcriptView_->stopHuggingTheBottom();
        });
    if (atBottom) transcriptView_->scrollToBottom();
}

void F2ChatRoomController::growingTextViewDidChange(F2GrowingTextView&) { entryTextChanged(); }

// Closes the users screen, then sets Send for the text already there. For a room still being
// prepared, neither branch that could enable the button applies, and it keeps its state.
void F2ChatRoomController::growingTextViewDidBeginEditing(F2GrowingTextView&) {
    hideUsersScreen();
    if (!sendButton_ || !entry_) return;
    if (invalidMessageToSend(entry_->text()) || invitingMode()) {
        sendButton_->setEnabled(false);
    } else if (room_ && room_->isRoomUninitiated()) {
        duringInitialInviteSetSendButtonEnabled();
    } else if (!room_ || !room_->isBeingPrepared()) {
        sendButton_->setEnabled(true);
    }
}

// True for empty text and for text of spaces and tabs alone, since both searches end in npos.
// sendText makes its own check before anything goes out.
bool F2ChatRoomController::invalidMessageToSend(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// Send rule for a room not yet started: at least one recipient and text that can be sent. While
// inviting, the button is left alone.
void F2ChatRoomController::duringInitialInviteSetSendButtonEnabled() {
    if (invitingMode() || !sendButton_) return;
    sendButton_->setEnabled(recipientCount() >= 1 && !invalidMessageToSend(entry_ ? entry_->text() : std::string()));
}

// Sets Send from the text, the recipients and the state of the room. A false result tells
// entryTextChanged to stop there, so that text is neither stored as pending nor announced as
// typing; with no button at all the result is true.
bool F2ChatRoomController::applySendButtonRule() {
    if (!sendButton_) return true;
    if (invitingMode() || (room_ && room_->isBeingPrepared())) {
        sendButton_->setEnabled(false);
        return false;
    }
    const std::string text = entry_ ? entry_->text() : std::string();
    const auto context = userContext();
    const auto& hints = context ? context->educationPopoverManager() : nullptr;
    // A new chat with no recipients cannot be sent even when there is text, and the hint about
    // sending is withdrawn along with the button.
    if (invalidMessageToSend(text) || (recipientCount() == 0 && isComposing())) {
        sendButton_->setEnabled(false);
        if (hints) hints->cancelAction(kMessageEditedAction);
    } else if (room_ && room_->isRoomUninitiated()) {
        duringInitialInviteSetSendButtonEnabled();
    } else {
        sendButton_->setEnabled(true);
        // A hint about sending may show now that there is something to send.
        if (hints) hints->triggerAction(kMessageEditedAction);
    }
    return true;
}

void F2ChatRoomController::growingTextViewDidChangeHeight(F2GrowingTextView&, double) {
    if (chatRoomView_) chatRoomView_->setNeedsLayout();
}

// Null when the user context, its chat part or the notifier is missing; callers test the result.
std::shared_ptr<IZQNotifier> F2ChatRoomController::notifier() const {
    const auto context = userContext();
    const auto stuff = context ? context->zqStuff() : nullptr;
    return stuff ? stuff->zqNotifier() : nullptr;
}

// Lays the room out again, marks it read and makes it the currently viewed room. The layout also
// runs without a room, and after the keyboard edge has been dropped, because it reads that edge.
void F2ChatRoomController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // A keyboard that went while the screen was away no longer ends the room.
    if (!platform::ui::Keyboard::isVisible()) keyboardTop_.reset();
    layoutRoomViews();
    if (!room_) return;
    room_->resetUnreadCount();
    // The room on screen raises no new-message notice of its own.
    if (const auto chat = notifier()) {
        chat->onCurrentViewedRoomChanged(room_->roomId());
        chat->clearAllNotifications();
    }
    // A room that may have missed messages (a reconnection) brings its latest page quietly.
    if (room_->mightBeStale()) {
        if (transcriptView_) transcriptView_->displayFetchHistoryProgressIndicator();
        room_->fetchLatestHistory(false);
    }
}

void F2ChatRoomController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    const auto context = userContext();
    // Pushed once the screen is in view and popped in viewDidDisappear under the same
    // kHintsContext; the two calls have to stay paired.
    if (const auto& hints = context ? context->educationPopoverManager() : nullptr)
        hints->pushContext(F2EducationPopoverContext::create(kHintsContext, shared_from_this()));
}

void F2ChatRoomController::viewDidDisappear(bool animated) {
    const auto context = userContext();
    if (const auto& hints = context ? context->educationPopoverManager() : nullptr) hints->popContext(kHintsContext);
    if (const auto chat = notifier()) chat->clearCurrentViewedRoom();
    if (entry_) entry_->resignFirstResponder();
    F2ViewController::viewDidDisappear(animated);
}

void F2ChatRoomController::viewWillDisappear(bool animated) {
    // A popover of the room (participants, the pad's contact list) does not outlive it.
    if (F2ZQUI::isPad()) {
        if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(false);
    }
    // Saved before the entry gives up the keyboard: that can resize the room through sizeView and
    // so change the very bounds being saved.
    saveScrollPosition();
    if (entry_) entry_->resignFirstResponder();
    F2ViewController::viewWillDisappear(animated);
}

// Connects the screen to room_. The views must exist, and a room attached earlier must have been
// detached first, because the listener, tracker and transcript controller are simply replaced
// here.
void F2ChatRoomController::attach() {
    if (!room_) return;
    // A loading cover left from the previous room is taken down before its pointer is overwritten,
    // after which nothing here could hide it.
    if (loadingView_) loadingView_->hideLoadingAnimated(false);
    loadingView_ = F2ModalLoadingView::modalLoadingViewFromNib();
    loadingView_->setLoadingAlpha(0.9);
    const auto context = userContext();
    const auto& messages = context ? context->messageManager() : nullptr;
    transcriptController_ = std::make_shared<ChatTranscriptController>(transcriptView_, room_->chatTranscript(), room_->localUser(),
                                                                       messages ? messages->colorHandler() : nullptr);
    // Alerts and sheets of the previous room are forgotten. Otherwise orientationChanged could
    // place a sheet by a message id that belongs to another room.
    activeAlert_.reset();
    alertMessageId_ = -1;
    alertWeakRef_.reset();
    // Must be read before the count is reset on the next line, or it would be false for a room
    // just marked read. chatTranscriptViewDidFinishLoad uses it to choose between the newest
    // message and the saved position.
    hadUnreadMessagesBeforeEnteringRoom_ = room_->unreadCount() != 0;
    room_->resetUnreadCount();
    if (const auto chat = notifier()) chat->onCurrentViewedRoomChanged(room_->roomId());
    // Kept in a member because detach has to hand the room this same listener to remove it.
    listener_ = CocoaChatRoomListener::create(std::static_pointer_cast<ChatRoomListenerProtocol>(sharedAs<F2ChatRoomController>()));
    room_->addChatRoomListener(listener_);
    tracker_ = std::make_shared<ChatMessageTracker>(room_);
    tracker_->addListener(transcriptController_);
    onBeingPreparedChanged();
    // What the user had typed and not sent in this room comes back, without a typing notice.
    lastPendingChatText_ = room_->pendingChatText();
    if (entry_) entry_->setText(lastPendingChatText_);
    roomDidChange();
    // Send follows the text put back (and a new chat's recipients, none yet).
    applySendButtonRule();
}

// Undoes attach and may be called again without harm, as each step tests its pointer or flag. It
// has to run while room_ still points to the old room.
void F2ChatRoomController::detach() {
    // Comes first, while the room is still at hand, so that other people do not go on seeing this
    // user as typing.
    sendTypingNotificationStop();
    // Clears only this screen's copy; the room keeps its own pending text, which attach reads
    // back.
    lastPendingChatText_.clear();
    if (room_ && listener_) room_->removeChatRoomListener(listener_);
    listener_.reset();
    // The tracker needs the transcript controller to remove it, so both are released only after
    // this.
    if (tracker_ && transcriptController_) tracker_->removeListener(transcriptController_);
    tracker_.reset();
    transcriptController_.reset();
    presenceDictionary_.reset();
    // The service is handed this object's raw pointer, so it must let go of it before the object
    // dies.
    if (const auto context = userContext(); context && context->peoplePresenceService()) context->peoplePresenceService()->unsubscribe(this);
}

// Brings the title and typing line into step with the room, then asks for history if there is none
// yet.
void F2ChatRoomController::roomDidChange() {
    if (!room_) return;
    setTitle(room_->roomTitle());
    if (room_->isParticipantTyping()) {
        onStartTyping(room_->getTypingParticipant());
    } else {
        onStopTyping("");
    }
    fetchInitialHistory();
}

void F2ChatRoomController::fetchInitialHistory() {
    // A room that already has messages is not asked again here; viewWillAppear covers one that may
    // have missed some.
    if (room_ && room_->messages().empty()) room_->fetchLatestHistory(false);
}

// Puts another room on the same screen. detach comes before the pointer changes, as it must take
// the listener off the old room and end the typing notice there. If the view is not loaded yet,
// viewDidLoad attaches the new room later.
void F2ChatRoomController::prepareForReuse(std::shared_ptr<IChatRoom> room, std::shared_ptr<F2ZQSessionModel> session) {
    detach();
    room_ = std::move(room);
    session_ = std::move(session);
    if (!isViewLoaded()) return;
    transcriptView_->prepareToReuse();
    attach();
}

// Fills the transcript page once it has loaded: first whether text can be copied, then the
// messages, the banner and the history link, and the scroll position last.
bool F2ChatRoomController::chatTranscriptViewDidFinishLoad(ChatTranscriptView&) {
    if (!room_) return true;
    if (room_->isChatNonCopyable()) {
        transcriptView_->makeNonCopyable();
    } else {
        transcriptView_->makeCopyable();
    }
    if (transcriptController_) transcriptController_->populate();
    addForward(room_->bannerText());
    addHistoryLink();
    // Scrolling waits until all the content is in, as both choices depend on its height. A room
    // entered with unread messages opens at the newest one, otherwise where the reader left it.
    if (hadUnreadMessagesBeforeEnteringRoom_) {
        transcriptView_->scrollToBottom();
    } else {
        restoreScrollPosition();
    }
    return true;
}

void F2ChatRoomController::historyLinkTapped() {
    if (!room_) return;
    if (transcriptView()) transcriptView()->displayFetchHistoryProgressIndicator();
    room_->fetchMoreHistory(true);
}

void F2ChatRoomController::addForward(const std::string& text) {
    if (transcriptView()) transcriptView()->addForward(text);
}

void F2ChatRoomController::addHistoryLink() {
    if (transcriptView()) transcriptView()->addHistoryLink();
}

void F2ChatRoomController::refreshLinkTapped() {
    if (room_) room_->fetchLatestHistory(true);
}

// --- History, refresh, scroll position, presence.

void F2ChatRoomController::onChatHistoryUpdated() {
    if (!transcriptView_) return;
    transcriptView_->removeFetchHistoryProgressIndicator();
    // Older messages come in above: the reader's line stays where it was on screen; a reader at
    // the newest line stays there (a latest page may bring newer lines too).
    const bool atBottom = transcriptView_->isReadyToPopulate() && transcriptView_->isAtBottom();
    // Measured before populate changes the page. With a position of 100 and a height growing from
    // 1000 to 1400, the reader is moved to 100 + 1400 - 1000 = 500, where the same line now
    // stands.
    const double height = transcriptView_->documentHeight();
    const double position = transcriptView_->documentScrollPos();
    if (transcriptController_) transcriptController_->populate();
    // Lines just added do not show the known presences yet, so these are applied again after
    // populate.
    updateAllPresences();
    if (atBottom) {
        transcriptView_->scrollToBottom();
    } else {
        transcriptView_->documentScrollTo(position + transcriptView_->documentHeight() - height);
    }
}

// The progress sign goes in either case, but only a failure of something the user asked for raises
// an alert.
void F2ChatRoomController::onChatHistoryUpdateFailed(int, const std::string&, bool userInitiated) {
    if (transcriptView_) transcriptView_->removeFetchHistoryProgressIndicator();
    if (userInitiated) showFailureAlert(kHistoryFailedTitle);
}

void F2ChatRoomController::showFailureAlert(const std::string& title) {
    // Shows one failure alert at a time: while the last one is still alive, a further failure is
    // dropped. The pointer is weak, so it does not keep a closed alert alive.
    if (!activeAlert_.expired()) return;
    const auto alert = F2AlertView::showTitle(title, "OK", {});
    activeAlert_ = alert;
}

// Starts a query of the room's details unless one is already running, and shows the loading cover
// in both cases. The cover comes off through onUpdateUserStatusComplete, which the failure path
// calls as well.
void F2ChatRoomController::updateUserStatus() {
    if (!room_) return;
    if (!room_->isQueryDetailsInProgress()) room_->requestQueryRoomDetails(true);
    // Over the room's stack: the persistent title bar stays in sight.
    if (loadingView_ && chatRoomView_) loadingView_->showLoadingInView(chatRoomView_, kRefreshingText, 0.4, true, {});
}

void F2ChatRoomController::hideLoading() {
    if (loadingView_) loadingView_->hideLoadingAnimated(true);
}

void F2ChatRoomController::onUpdateUserStatusComplete() {
    std::weak_ptr<F2ChatRoomController> weak = sharedAs<F2ChatRoomController>();
    // The cover stays for a short delay after the answer; the weak pointer allows for the screen
    // closing in the meantime.
    platform::RunLoop::main().performAfter(kHideLoadingDelay, [weak] {
        if (auto self = weak.lock()) self->hideLoading();
    });
}

void F2ChatRoomController::onUpdateUserStatusFailed(int, const std::string&, bool userInitiated) {
    if (userInitiated) showFailureAlert(kRefreshFailedTitle);
    onUpdateUserStatusComplete();
    // The transcript is brought up to date even when the details could not be.
    if (transcriptView_) transcriptView_->displayFetchHistoryProgressIndicator();
    if (room_) room_->fetchLatestHistory(false);
}

// Remembers the visible part only when the reader is above the bottom; at the bottom the position
// is unset, which makes restoreScrollPosition go to the newest message.
void F2ChatRoomController::saveScrollPosition() {
    if (!room_ || !transcriptView_) return;
    const auto scroll = transcriptView_->scrollView();
    if (!scroll) return;
    const auto bounds = scroll->bounds();
    // With content of 1000 and a view of 400, an offset of 200 ends at 600 and is saved, while an
    // offset of 600 ends at 1000 and counts as the bottom.
    if (scroll->contentOffset().y + bounds.height() < static_cast<double>(transcriptView_->contentHeight())) {
        room_->setScrollPosition(F2Rect{bounds.minX(), bounds.minY(), bounds.width(), bounds.height()});
    } else {
        room_->unsetScrollPosition();
    }
}

void F2ChatRoomController::restoreScrollPosition() {
    if (!room_ || !transcriptView_) return;
    const auto scroll = transcriptView_->scrollView();
    if (!room_->isScrollPositionSet() || !scroll) {
        transcriptView_->scrollToBottom();
        return;
    }
    const auto saved = room_->scrollPosition();
    transcriptView_->contentHeight();  // the page measured, so the scroll range is current
    // The saved top edge comes back to the top even when the view's height has changed.
    const double height = scroll->bounds().height();
    // Saved y 200 and height 400, in a view now 250 high, ask for the stretch from 50 to 450; 450
    // is where a view of 250 ends when its top is at 200.
    scroll->scrollRectToVisible(Rect(saved.x, saved.y + height - saved.height, saved.width, saved.height), false);
}

// Stores the presence map for messages that come later, then passes each subscribed user's status
// to the transcript and to the room. A user missing from the map gets status 0.
void F2ChatRoomController::gotPresence(F2PeoplePresenceService&, const PresenceMap& presence) {
    presenceDictionary_ = presence;
    if (!room_) return;
    std::vector<std::shared_ptr<const IChatUserInfo>> users;
    for (const auto& member : room_->subscribedUsers()) {
        const auto& user = member->user();
        if (!user) continue;
        const auto found = presence.find(static_cast<std::uint32_t>(user->uuid()));
        const auto status = static_cast<ChatUserStatus::Value>(found == presence.end() ? 0 : found->second.presence);
        if (transcriptController_) transcriptController_->updateUser(user->uuid(), status);
        // A user with an spdl is described by it; the others are described by name and customer
        // name.
        if (!user->spdl().empty()) {
            users.push_back(std::make_shared<ChatUserSpdlInfo>(user->uuid(), user->spdl(), status, true));
        } else {
            users.push_back(std::make_shared<ChatUserNameInfo>(user->uuid(), user->name(), user->customerName(), status, true));
        }
    }
    room_->updateUsers(users, true);
}

void F2ChatRoomController::updateAllPresences() {
    // Empty until gotPresence has run for this room, as detach clears it; until then there is
    // nothing to apply.
    if (!presenceDictionary_) return;
    for (const auto& [uuid, entry] : *presenceDictionary_) updatePresenceForUuid(static_cast<int>(uuid));
}

void F2ChatRoomController::updatePresenceForUuid(int uuid) {
    if (!transcriptController_) return;
    // Stays 0 when no presence is known or the user is not in the map, the same value gotPresence
    // uses.
    int status = 0;
    if (presenceDictionary_) {
        if (const auto found = presenceDictionary_->find(static_cast<std::uint32_t>(uuid)); found != presenceDictionary_->end()) {
            status = found->second.presence;
        }
    }
    transcriptController_->updateUser(uuid, status);
}

// --- Messages of the room.

void F2ChatRoomController::onMessagePending(std::shared_ptr<ChatMessage> message) {
    if (!message) return;
    if (tracker_) tracker_->onMessagePending(message);
    // A message taken off the page to be sent again comes back to it.
    if (transcriptController_ && !transcriptController_->isShown(message->id())) transcriptController_->appendMessage(message);
}

void F2ChatRoomController::onMessageSendFailed(std::shared_ptr<ChatMessage> message, int errorCode, const std::string& errorMessage) {
    if (tracker_) tracker_->onMessageSendFailed(message, errorCode, errorMessage);
}

void F2ChatRoomController::onMessageReceived(std::shared_ptr<ChatMessage> message) {
    if (!message || !transcriptController_) return;
    transcriptController_->appendMessage(message);
    // Done after the message is appended, so the new line gets the status too. Before any presence
    // has arrived the call is skipped, as it would report 0.
    if (presenceDictionary_) updatePresenceForUuid(message->userUuid());
}

void F2ChatRoomController::onUnreadMessageCountChanged() {
    // The test for zero also ends the matter if the reset itself raises another count change.
    if (room_ && isVisible() && room_->unreadCount() != 0) room_->resetUnreadCount();
}

void F2ChatRoomController::userInfo(const std::shared_ptr<platform::ui::BarButtonItem>& item) {
    if (F2ZQUI::isPad()) {
        // On the pad a second tap closes whatever popover is open and does not open a new one.
        if (const auto visible = F2PopoverController::visiblePopover()) {
            visible->dismissPopoverAnimated(true);
            return;
        }
    }
    if (!room_) return;
    auto users = room_->subscribedUsers();
    // An empty list opens nothing. Tested before the list is moved into the overlay, after which
    // it can no longer be relied on.
    if (users.empty()) return;
    auto overlay = std::make_shared<F2UserOverlayViewController>(std::move(users), userContext());
    const auto frame = overlay->view()->frame();
    overlay->view()->setFrame(Rect(frame.minX(), frame.minY(), frame.width(), 220));
    constexpr unsigned kArrowUp = 1;
    if (F2ZQUI::isPad()) {
        auto navigation = platform::ui::NavigationController::create(overlay);
        navigation->setNavigationBarHidden(true, false);
        navigation->setTitle("Participants");
        F2PopoverController::presentViewController(navigation, item, kArrowUp, true);
    } else {
        F2PopoverController::presentViewController(overlay, item, kArrowUp, true);
    }
}

// Made on first use and then kept, hidden and not loading. Before the view is loaded the result is
// null, which is why onBeingPreparedChanged checks for the view first.
std::shared_ptr<F2BlockingView> F2ChatRoomController::blockingView() {
    if (!blockingView_ && isViewLoaded()) {
        blockingView_ = F2BlockingView::blockingViewWithDismissBlock({});
        if (const auto colour = view()->backgroundColor()) blockingView_->setBackgroundColor(*colour);
        blockingView_->setFrame(view()->bounds());
        blockingView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
        view()->addSubview(blockingView_);
        blockingView_->setLoading(false);
        blockingView_->setHidden(true);
    }
    return blockingView_;
}

// Covers the room and locks the entry while the server prepares it, and undoes both afterwards.
// attach calls it as well, so a reused screen does not keep the cover of the room before.
void F2ChatRoomController::onBeingPreparedChanged() {
    if (!room_ || !isViewLoaded()) return;
    const auto cover = blockingView();
    if (room_->isBeingPrepared()) {
        // The room is being made on the server: nothing can be typed until it is there.
        cover->setLoading(true, kStartingChatText);
        cover->setAlpha(0.5);
        cover->setHidden(false);
        // The cover is made once and views may be added above it later, so it is brought to the
        // front each time it is shown.
        view()->bringSubviewToFront(cover.get());
        if (entry_) {
            entry_->resignFirstResponder();
            entry_->setEditable(false);
        }
    } else {
        cover->setLoading(false);
        cover->setHidden(true);
        if (entry_) entry_->setEditable(true);
    }
}

void F2ChatRoomController::zqUserPresenceButtonTapped(F2ZQUserPresenceButton& button) {
    const auto context = userContext();
    const auto person = button.person();
    const auto personage = person ? person->personage() : nullptr;
    if (!context || !personage) return;
    const auto parent = parentViewController();
    // When this screen sits inside a container, the app stack is looked up from the container,
    // otherwise from the screen itself.
    const auto stack = F2ViewControllerAppStack::appStack(parent ? parent : sharedAs<platform::ui::ViewController>());
    F2ContactInfoViewController::contactInfoOnTappedWithPersonage(*personage, button.sharedAs<platform::ui::View>(), context,
                                                                  context->messageManager(), stack);
}

void F2ChatRoomController::onMarkedNonCopyable() {
    if (transcriptView_) transcriptView_->makeNonCopyable();
}

// Sends the entry's text and clears it only if sendText reports success, so that refused text
// stays for the user. The typing notice ends and the session is told of activity either way.
void F2ChatRoomController::sendMessage() {
    if (!room_ || !entry_) return;
    const bool sent = sendText(entry_->text());
    if (sent) {
        // Cleared before the entry is emptied, so that entryTextChanged sees no difference and
        // does nothing further.
        lastPendingChatText_.clear();
        room_->clearPendingChatText();
        entry_->setText("");
        if (sendButton_) sendButton_->setEnabled(false);
        if (transcriptView_) transcriptView_->scrollToBottom();
    }
    sendTypingNotificationStop();
    if (session_) session_->activityOccurred();
}

// Sends the text without surrounding blanks and line breaks. Text with nothing else in it is
// refused and nothing is sent.
bool F2ChatRoomController::sendText(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (!room_ || first == std::string::npos) return false;
    // For "  hi \n" the first kept character is at 2 and the last at 3, so the length is 3 - 2 + 1
    // = 2 and "hi" is sent.
    const auto trimmed = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    // Without a chat session the message goes with no session reference, as a re-send does.
    const auto session = session_ ? session_->session() : nullptr;
    auto message = room_->chatMessageFactory()->createChatMessageForCurrentUser(IChatMessageFactory::MessageType::Text, trimmed);
    room_->sendMessage(message, session ? session->sessionId() : nullptr);
    // Asked after sending: a room that is still not started then gives false, and sendMessage
    // leaves the text in the entry.
    return !room_->isRoomUninitiated();
}

// Asks before a failed message is sent again. The sheet and its message id are noted after it is
// shown, so that orientationChanged can place it anew; the sheet is held weakly and its own
// presentation decides how long it lives.
void F2ChatRoomController::resendLinkTapped(int messageId) {
    // A sheet asked for before is forgotten, not dismissed (presenting this one replaces it).
    alertMessageId_ = -1;
    alertWeakRef_.reset();
    std::weak_ptr<F2ChatRoomController> weak = sharedAs<F2ChatRoomController>();
    auto sheet = F2ActionSheet::create(kResendQuestion);
    sheet->addButtonWithTitle(kTryAgain, [weak, messageId] {
        if (auto self = weak.lock()) self->resendMessage(messageId);
    });
    sheet->addCancelButtonWithTitle("Cancel");
    presentResendSheet(sheet, messageId, true);
    alertWeakRef_ = sheet;
    alertMessageId_ = messageId;
}

void F2ChatRoomController::presentResendSheet(const std::shared_ptr<F2ActionSheet>& sheet, int messageId, bool animated) {
    // At the message, in the hosting screen's view, pointing right.
    const auto parent = parentViewController();
    const auto host = parent && parent->isViewLoaded() ? parent->view() : (isViewLoaded() ? view() : nullptr);
    Rect rect;
    if (transcriptView_ && chatRoomView_ && host) {
        // The page gives the message's place in its own (scrolled) coordinates.
        Rect spot = transcriptView_->messageHotspot(messageId);
        // A message at 900 on a page scrolled by 700 stands at 200 on screen.
        spot.origin.y -= transcriptView_->contentOffset();
        // The page gives the message's whole line: the sheet points at its right end, where the
        // user's own messages end, and has the room left of it.
        constexpr double kAnchorWidth = 44;
        if (spot.width() > kAnchorWidth) {
            // A line from 0 to 320 is narrowed to 276 to 320. Lines of 44 or less are used whole.
            spot.origin.x = spot.maxX() - kAnchorWidth;
            spot.size.width = kAnchorWidth;
        }
        rect = host->convertRectFrom(spot, chatRoomView_.get());
    }
    // With a host but no transcript the rectangle is still empty; with no host at all the sheet is
    // shown without an anchor.
    if (host) {
        sheet->presentFromRect(rect, host, static_cast<unsigned>(platform::ui::PopoverArrowDirection::Right), animated);
    } else {
        sheet->presentAnimated(animated);
    }
}

void F2ChatRoomController::orientationChanged() {
    // The pad's sheet follows its message to where the turned page shows it.
    const auto sheet = alertWeakRef_.lock();
    // Nothing is moved when the sheet is gone, no message is noted, or another sheet is the
    // visible one. The strong pointer taken above keeps the sheet alive between being dismissed
    // and shown again.
    if (!sheet || alertMessageId_ < 0 || F2ActionSheet::visibleActionSheet() != sheet) return;
    sheet->dismissAnimated(false);
    presentResendSheet(sheet, alertMessageId_, false);
}

// Takes the failed message out of the room, off the page and out of the transcript controller's
// record, then sends it again or sends a new one with the same type and text.
void F2ChatRoomController::resendMessage(int messageId) {
    if (!room_) return;
    const auto failed = room_->messageById(messageId);
    if (!failed) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Could not find failed message, message id: %d", messageId);
        return;
    }
    room_->removeFailedMessage(failed);
    if (transcriptView_) transcriptView_->removeFailedMessage(messageId);
    // Without this onMessagePending would find the id still marked as shown, and the message sent
    // again would not return to the page.
    if (transcriptController_) transcriptController_->forgetMessage(messageId);
    const auto session = session_ ? session_->session() : nullptr;
    std::shared_ptr<ChatMessage> message;
    if (failed->state() == ChatMessageState::SendFailedTransport) {
        // It never reached the server: the same message goes again, dated now; the transcript
        // re-files it, so its place in the ordered transcript stays true.
        const double now = platform::Clock::now().secondsSince1970;
        // The time is split into whole seconds and milliseconds: 1000.25 becomes 1000 and 250.
        const long seconds = static_cast<long>(now);
        room_->chatTranscript()->retimeMessage(failed, seconds, static_cast<unsigned int>((now - static_cast<double>(seconds)) * 1000));
        failed->setState(ChatMessageState::Pending);
        message = failed;
    } else {
        // After any other kind of failure the old message is not reused; a new one is made by the
        // factory from its type and text.
        message = room_->chatMessageFactory()->createChatMessageForCurrentUser(failed->type(), failed->text());
    }
    if (!message) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Could not create a message on resend, message type: %d", failed->type());
        return;
    }
    room_->sendMessage(message, session ? session->sessionId() : nullptr);
}

// Runs on each change of the entry, including those made by attach and sendMessage. These set
// lastPendingChatText_ first, so the comparison below stops them from counting as typing.
void F2ChatRoomController::entryTextChanged() {
    if (!applySendButtonRule()) return;
    const std::string text = entry_ ? entry_->text() : std::string();
    if (text == lastPendingChatText_) return;
    lastPendingChatText_ = text;
    if (room_) room_->setPendingChatText(text);
    if (text.empty()) {
        sendTypingNotificationStop();
    } else {
        sendTypingNotificationStart();
    }
}

// Sends one start notice however many keys follow, and one stop after the typing has paused for
// kTypingStopDelay.
void F2ChatRoomController::sendTypingNotificationStart() {
    if (!room_) return;
    if (canSendTypingStart_) {
        room_->sendTypingNotificationStart();
        canSendTypingStart_ = false;
    }
    // Counts the delayed calls still to come. Three quick changes bring it to 3, and the timers
    // take it to 2, 1 and 0, so only the timer of the last change sends the stop.
    ++typingRefCount_;
    std::weak_ptr<F2ChatRoomController> weak = sharedAs<F2ChatRoomController>();
    platform::RunLoop::main().performAfter(kTypingStopDelay, [weak] {
        const auto self = weak.lock();
        if (!self) return;
        if (--self->typingRefCount_ <= 0) self->sendTypingNotificationStop();
    });
}

void F2ChatRoomController::sendTypingNotificationStop() {
    // canSendTypingStart_ is true when no start notice is open, so a second stop, such as a late
    // timer after sending, does nothing.
    if (!room_ || canSendTypingStart_) return;
    room_->sendTypingNotificationStop();
    canSendTypingStart_ = true;
}

// Turns the links found in a message into anchors that handleLink can take apart again. The text
// comes back unchanged when there is no parser or no link.
std::string F2ChatRoomController::parseKXLinks(const std::string& text) {
    const auto parser = F2LinkParser::createWithUserContext(userContext());
    if (!parser) return text;
    const auto links = parser->linksInString(text, true, true);
    if (links.empty()) return text;
    // Ranges are in UTF-16 units; each anchor moves the later ones by its growth.
    std::u16string out = platform::text::toUtf16(text);
    long offset = 0;
    for (const auto& link : links) {
        const auto range = link->linkRange();
        // The command is percent-encoded for the address: a quotation mark in it becomes %22 and
        // does not end the href attribute.
        const std::u16string anchor = platform::text::toUtf16("<a href=\"kxacmd://" + chatRoomPercentEncoded(link->linkText()) +
                                                              "\">" + link->displayText() + "</a>");
        const auto at = static_cast<std::size_t>(static_cast<long>(range.location) + offset);
        // The offset works only for ranges in rising order. A range that no longer fits the text
        // ends the loop, and the anchors placed so far are kept.
        if (at + range.length > out.size()) break;
        out.replace(at, range.length, anchor);
        // An anchor of 50 units over a range of 3 moves the links after it by 47.
        offset += static_cast<long>(anchor.size()) - static_cast<long>(range.length);
    }
    return platform::text::fromUtf16(out);
}

// Chooses by scheme: web addresses go to the application, kxacmd commands are run inside the app,
// and any other address is logged and not opened.
void F2ChatRoomController::handleLink(const platform::Url& url) {
    const auto scheme = lowered(url.scheme());
    if (scheme == "http" || scheme == "https") {
        KestrolanUIApplication::sharedApplication().openURL(url);
        return;
    }
    if (scheme == "kxacmd") {
        const auto context = userContext();
        const auto commands = context ? context->commandSystem() : nullptr;
        // "kxacmd://<command, percent-encoded>" (an address without the slashes is taken too).
        std::string text = url.resourceSpecifier();
        // "//ABC%20X" becomes "ABC%20X" here and "ABC X" after decoding.
        if (text.rfind("//", 0) == 0) text.erase(0, 2);
        const auto command = commands ? commands->commandWithString(chatRoomPercentDecoded(text)) : nullptr;
        const auto segue = command ? commands->segueForCommand(command) : nullptr;
        // An unknown command, or one without a segue, ends quietly before anything on screen is
        // dismissed.
        if (!segue) return;
        const auto stack = F2ViewControllerAppStack::appStack(sharedAs<platform::ui::ViewController>());
        if (!stack) return;
        // A room shown modally (the home screen's chat) goes first; the command opens behind it.
        if (const auto presenter = presentingViewController()) {
            std::weak_ptr<F2AppStackController> weakStack = stack;
            // The segue waits until the dismissal has finished. The stack is captured weakly, so
            // it is not kept alive by an animation that is still running.
            presenter->dismissViewController(true, [weakStack, segue] {
                if (const auto s = weakStack.lock()) s->performSegue(segue, true);
            });
            return;
        }
        stack->performSegue(segue, true);
        return;
    }
    KXLOG_INFO(KXConsoleCategory::ZQ, "Refused navigation to %s", url.string().c_str());
}

// Shows a single name, that of the user reported last. The layout request lets the room view take
// account of the label, which it was given in viewDidLoad.
void F2ChatRoomController::onStartTyping(const std::string& userName) {
    if (!typingLabel_) return;
    typingLabel_->setText("  " + userName + " is typing...");
    typingLabel_->setHidden(false);
    if (chatRoomView_) chatRoomView_->setNeedsLayout();
}

// Clears the line without looking at the name, which is why roomDidChange can pass an empty one.
void F2ChatRoomController::onStopTyping(const std::string&) {
    if (!typingLabel_) return;
    typingLabel_->setText("");
    typingLabel_->setHidden(true);
    if (chatRoomView_) chatRoomView_->setNeedsLayout();
}

