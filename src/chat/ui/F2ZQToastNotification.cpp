/*
 * Shows chat events outside the chat, as toasts and as an activity flag for the status bar. The
 * toast notifier checks the settings and whether chat is in front, builds a toast that leads to a
 * segue and puts it in the queue; a press dismisses the toast and performs the segue. On a pad the
 * toast is a single button with a title, on a phone a small panel with sender, time and body, and
 * setters for parts that the present form lacks do nothing. Toasts of this kind can merge into one
 * that shows a message count.
 */
#include "src/chat/ui/F2ZQToastNotification.h"

#include <algorithm>
#include <cstdio>

#include "platform/foundation/Date.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Transition.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/session/IZQSettingsProvider.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/ui/F2ChatCellController.h"
#include "src/chat/ui/F2ZQApp.h"
#include "src/chat/ui/F2ZQSegueFactory.h"
#include "src/chat/ui/F2ZQStatus.h"
#include "src/chat/ui/F2ZQUI.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/theme/Toast/F2ToastNotificationQueue.h"

using namespace platform::ui;

namespace {

std::shared_ptr<Label> toastLabel(const std::optional<Font>& font, Color colour, Rect frame) {
    auto label = Label::create(frame);
    if (font) label->setFont(*font);
    label->setTextColor(colour);
    label->setBackgroundColor(Color{0, 0, 0, 0});
    return label;
}

}  // namespace

// Built in two steps, because addSubview needs the view to be owned by a shared pointer already
// and it is not while its constructor runs.
std::shared_ptr<F2ZQNotificationPhone> F2ZQNotificationPhone::create() {
    auto view = std::make_shared<F2ZQNotificationPhone>();
    view->build();
    return view;
}

F2ZQNotificationPhone::F2ZQNotificationPhone() : View(Rect{0, 0, kWidth, kHeight}) {}

// Subviews join once the view is owned (a parent hands itself to its subviews).
void F2ZQNotificationPhone::build() {
    backgroundView = View::create(bounds());
    backgroundView->setBackgroundColor(F2ZQUI::backgroundColor());
    backgroundView->layer()->setCornerRadius(5);
    addSubview(backgroundView);
    titleLabel = toastLabel(UIFontF2Theme::F2avenirHeavy(12), UIColorF2Theme::F2amber(), Rect{12, 6, 120, 16});
    // The name and body columns end at x = 218 (12 + 206), which is where the time column begins;
    // widening them would run under the time.
    nameLabel = toastLabel(UIFontF2Theme::F2avenirHeavy(12), UIColorF2Theme::F2white(), Rect{12, 22, 206, 15});
    timeLabel = toastLabel(UIFontF2Theme::F2kestrolanUnicodeI(10), F2ZQUI::timestampColor(), Rect{218, 6, 40, 14});
    timeLabel->setTextAlignment(TextAlignment::Right);
    bodyTextLabel = toastLabel(UIFontF2Theme::F2kestrolanUnicodeI(12), F2ZQUI::messageUnreadColor(), Rect{12, 40, 206, 15});
    bodyTextLabel->setNumberOfLines(2);
    for (const auto& label : {titleLabel, nameLabel, timeLabel, bodyTextLabel}) addSubview(label);
    // Stops 44 short of the right edge, the width of the close button, so a tap on the button does
    // not also count as a press on the toast.
    tapArea = View::create(Rect{0, 0, kWidth - 44, kHeight});
    addSubview(tapArea);
    closeButton = Button::create("×");
    closeButton->setFrame(Rect{kWidth - 44, 0, 44, 45});
    closeButton->setTitleColor(UIColorF2Theme::F2white());
    addSubview(closeButton);
}

// --- The toast.

std::shared_ptr<F2ZQToastNotification> F2ZQToastNotification::initWithSegue(std::shared_ptr<F2Segue> segue) {
    auto toast = std::make_shared<F2ZQToastNotification>(std::move(segue));
    toast->build();
    return toast;
}

F2ZQToastNotification::F2ZQToastNotification(std::shared_ptr<F2Segue> segue) : segue_(std::move(segue)) {}

F2ZQToastNotification::~F2ZQToastNotification() = default;

// Makes either the pad button or the phone panel, never both; the other pointer stays null, and
// the remaining methods use that to tell which form they have.
void F2ZQToastNotification::build() {
    // The handlers end up inside views that the toast owns, so a strong pointer here would form a
    // cycle and keep both alive.
    std::weak_ptr<F2ToastNotification> weak = shared_from_this();
    auto pressed = [weak] {
        if (auto self = std::static_pointer_cast<F2ZQToastNotification>(weak.lock())) self->toastPressed();
    };
    if (F2ZQUI::isPad()) {
        padButton_ = Button::create(ButtonType::Custom);
        if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(11)) padButton_->titleLabel()->setFont(*font);
        padButton_->setBackgroundColor(Color{0, 0, 0, 0});
        padButton_->setTitleColor(UIColorF2Theme::F2amber());
        padButton_->addAction(ControlEvents::TouchUpInside, [pressed](Control&, const Event*) { pressed(); });
        return;
    }
    phoneView_ = F2ZQNotificationPhone::create();
    phoneView_->tapArea->addGestureRecognizer(TapGestureRecognizer::create([pressed](GestureRecognizer&) { pressed(); }));
    phoneView_->closeButton->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        if (auto self = std::static_pointer_cast<F2ZQToastNotification>(weak.lock())) self->closeButtonPressed();
    });
}

std::shared_ptr<View> F2ZQToastNotification::toastView() {
    if (padButton_) {
        // Measured each time the view is asked for, since the title is set after the button is
        // made.
        padButton_->sizeToFit();
        return padButton_;
    }
    return phoneView_;
}

std::optional<std::string> F2ZQToastNotification::toastTitle() const {
    // Only the pad form answers with a title; the phone form gives no value even though its panel
    // shows one.
    if (!padButton_) return std::nullopt;
    return padButton_->title(ControlState::Normal);
}

void F2ZQToastNotification::setTitle(const std::string& title) {
    if (padButton_) padButton_->setTitle(title);
    else if (phoneView_) phoneView_->titleLabel->setText(title);
}

void F2ZQToastNotification::setSender(const std::string& sender) {
    if (phoneView_) phoneView_->nameLabel->setText("FROM " + sender);
}

void F2ZQToastNotification::setTime(long seconds) {
    if (phoneView_) phoneView_->timeLabel->setText(F2ChatCellController::timestampWithTime(seconds));
}

void F2ZQToastNotification::setBodyText(const std::string& text) {
    if (!phoneView_) return;
    const auto& body = phoneView_->bodyTextLabel;
    const auto& name = phoneView_->nameLabel;
    body->setText(text);
    // The text is measured against the largest allowed body and the result is capped again, so a
    // long message cannot grow past kBodyWidth by kBodyHeight.
    const auto size = body->sizeThatFits(Size{kBodyWidth, kBodyHeight});
    // With the name showing, the body starts 3 below it: 22 + 15 + 3 = 40. With the name hidden it
    // moves up to 22 + 8 = 30, into the space left free.
    const double top = name->isHidden() ? name->frame().origin.y + 8 : name->frame().maxY() + 3;
    body->setFrame(Rect{body->frame().origin.x, top, std::min(size.width, kBodyWidth), std::min(size.height, kBodyHeight)});
}

// Adds to the count, and once it passes 1 the phone panel stops showing a single message and shows
// the total instead. On a pad the count grows but the button stays as it is.
void F2ZQToastNotification::increaseMessageCount(int count) {
    if (count <= 0) return;
    messageCount_ += count;
    if (!phoneView_ || messageCount_ <= 1) return;
    // Hidden before the text is set, because setBodyText places the body according to whether the
    // name is hidden.
    phoneView_->nameLabel->setHidden(true);
    phoneView_->timeLabel->setHidden(true);
    char text[64];
    std::snprintf(text, sizeof text, kManyMessagesFormat, messageCount_);
    setBodyText(text);
    auto fade = Transition::create(Transition::kFade);
    fade->setDuration(0.35);
    phoneView_->layer()->addAnimation(fade, "fade");
}

// Takes over the other toast's whole count, so a toast standing for 1 message that absorbs one
// standing for 2 then stands for 3. A toast of another kind is refused with false and nothing
// changes.
bool F2ZQToastNotification::attemptToConsolidate(const std::shared_ptr<F2ToastNotification>& other) {
    const auto chat = std::dynamic_pointer_cast<F2ZQToastNotification>(other);
    if (!chat) return false;
    increaseMessageCount(chat->messageCount());
    return true;
}

void F2ZQToastNotification::toastPressed() {
    // dismiss may release the last other reference to this toast, and segue_ is still read
    // afterwards.
    auto keep = shared_from_this();
    dismiss();
    performSegue(segue_, true);
}

// --- Toast channel.

F2ZQToastNotifier::F2ZQToastNotifier(const std::shared_ptr<F2ZQApp>& app, std::shared_ptr<IZQSettingsProvider> settings,
                                     std::shared_ptr<F2ToastNotificationQueue> queue, const std::shared_ptr<F2ZQSegueFactory>& segueFactory)
    : app_(app), settings_(std::move(settings)), queue_(std::move(queue)), segueFactory_(segueFactory) {}

// If the app object has gone, chat counts as not in front, so this test does not hold a toast
// back.
bool F2ZQToastNotifier::chatIsInFront() const {
    const auto app = app_.lock();
    return app && app->appStackState() == F2AppStackStateActive;
}

void F2ZQToastNotifier::toast(std::shared_ptr<F2Segue> segue, const std::string& title, const std::string& sender, long time,
                              const std::string& text) {
    // Without a queue nothing could show the toast, so none is built.
    if (!queue_) return;
    auto toast = F2ZQToastNotification::initWithSegue(std::move(segue));
    toast->setTitle(title);
    toast->setSender(sender);
    toast->setTime(time);
    toast->setBodyText(text);
    queue_->enqueue(toast);
}

void F2ZQToastNotifier::fireNewTransientMessageReceived(const std::shared_ptr<TransientChatRoom>& room,
                                                        const std::shared_ptr<const ChatMessage>& message) {
    const auto segues = segueFactory_.lock();
    // Each kind of event has its own setting: messages in transient rooms here, messages in
    // persistent rooms and new chats below. Nothing is shown while chat is in front.
    if (!segues || !message || !settings_ || !settings_->toastOnNewChatMessageNotification() || chatIsInFront()) return;
    toast(segues->segueForExistingTransientChatRoom(room), kNewMessageTitle, message->senderName(), message->time(), message->text());
}

void F2ZQToastNotifier::fireNewPersistentMessageReceived(const std::shared_ptr<PersistentChatRoom>& room,
                                                         const std::shared_ptr<const ChatMessage>& message) {
    const auto segues = segueFactory_.lock();
    if (!segues || !message || !settings_ || !settings_->toastOnNewPersistentChatMessageNotification() || chatIsInFront()) return;
    toast(segues->segueForExistingPersistentChatRoom(room), kNewMessageTitle, message->senderName(), message->time(), message->text());
}

void F2ZQToastNotifier::fireNewTransientChatReceived(const std::shared_ptr<TransientChatRoom>& room,
                                                     const std::shared_ptr<const ChatUser>& inviter) {
    const auto segues = segueFactory_.lock();
    // The room is tested here because its id is read for the segue, which leads to the landing
    // screen with the choice to accept or decline.
    if (!segues || !room || !settings_ || !settings_->toastOnNewChatNotification() || chatIsInFront()) return;
    // An unknown inviter gives an empty name, and the toast is stamped with the present time, as
    // no message is there to supply one.
    toast(segues->segueForChatLandingWithAcceptDeclineChat(room->roomId().str()), kNewChatTitle, inviter ? inviter->name() : "",
          static_cast<long>(platform::Date::now().secondsSince1970), kInvitedText);
}

void F2ZQToastNotifier::clear() {
    // Dismisses by class, so toasts of other kinds in the same queue stay.
    if (queue_) queue_->dismissAllOfToastNotificationClass(f2ToastNotificationClass<F2ZQToastNotification>());
}

// --- Status strip channel.

F2ZQStatusBarNotifier::F2ZQStatusBarNotifier(const std::shared_ptr<F2ZQApp>& app, std::weak_ptr<IZQNotifier> notifier)
    : app_(app), notifier_(std::move(notifier)) {}

void F2ZQStatusBarNotifier::fire() {
    const auto app = app_.lock();
    const auto& status = app ? app->status() : nullptr;
    // The landing screen counts as having seen the event, so no flag is raised while it is
    // visible.
    if (!status || status->masterViewIsVisible()) return;
    const auto notifier = notifier_.lock();
    const bool viewingRoom = notifier && notifier->isCurrentlyViewingAnyRoom();
    // Raised when chat is not in front, or when it is in front with a room open, where news from
    // elsewhere could be missed. With chat in front and no room open the flag stays as it was; a
    // notifier that has gone counts as no room open.
    if (app->appStackState() != F2AppStackStateActive || viewingRoom) status->setActivityStatus(1);
}

void F2ZQStatusBarNotifier::clear() {
    const auto app = app_.lock();
    // Lowers the flag whatever raised it, so one call covers several events.
    if (app && app->status()) app->status()->setActivityStatus(0);
}
