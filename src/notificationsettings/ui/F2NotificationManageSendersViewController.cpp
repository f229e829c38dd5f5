/*
 * Runs a screen with two token fields, one for allowed and one for blocked senders, stacked in a
 * scroll view. viewDidLoad builds the fields and fills them from the model's two lists; from then
 * on the tokens are the working copy. Each addition is put to messageInputShouldAddRecipient,
 * which keeps a person out of both fields at once. viewWillDisappear writes the tokens back over
 * the model's lists. Height changes, editing and keyboard notices only adjust the layout.
 */
#include "src/notificationsettings/ui/F2NotificationManageSendersViewController.h"

#include <algorithm>
#include <cstdio>

#include "platform/dispatch/Queue.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/ui/compose/F2MessageInputField.h"
#include "src/mail/ui/reader/F2MessagePresenceButton.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModel.h"
#include "src/notificationsettings/ui/F2NotificationManageSendersDelegate.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/theme/Utility/KXKeyboard.h"

namespace {

using Model = F2SettingsServiceNotificationSettingsModel;
using Screen = F2NotificationManageSendersViewController;

constexpr double kContainerHeight = 100;
// Where an edited field's typing line sits below the top of the visible area.
constexpr double kEditingTopMargin = 60;

// Gives the alerts a readable subject when the person has no name.
std::string nameOf(const KXAMessagePerson& person) {
    const auto name = person.name();
    return name.empty() ? "This person" : name;
}

}  // namespace

// Observers are registered here and not in the constructor, because both registrations need a
// shared pointer to the finished object. A screen made by the constructor alone hears neither the
// model nor the keyboard.
std::shared_ptr<Screen> Screen::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<Model>& model,
                                                    unsigned app) {
    auto screen = std::make_shared<Screen>(userContext, model, app);
    if (model) model->addObserver(screen);
    KXKeyboard::subscribe(std::static_pointer_cast<KXKeyboardEventCallbacks>(screen));
    return screen;
}

Screen::F2NotificationManageSendersViewController(const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<Model>& model,
                                                  unsigned app)
    : F2ViewController(userContext), app_(app), model_(model) {
    setTitle("Senders");
}

Screen::~F2NotificationManageSendersViewController() {
    // Deregistration goes by raw pointer, since shared_from_this no longer works during
    // destruction.
    if (const auto model = model_.lock()) model->removeObserver(this);
    KXKeyboard::desubscribe(this);
}

// Points into the model's own vector, so writing through it changes the model. The local lock ends
// on return, so the pointer is good only while something else keeps the model alive. Null means no
// model or an app that is neither mail nor chat.
Screen::Persons* Screen::modelList(bool blocked) const {
    const auto model = model_.lock();
    if (!model) return nullptr;
    if (app_ == kMail) return blocked ? &model->blockedMSGSenders() : &model->permittedMSGSenders();
    if (app_ == kChat) return blocked ? &model->blockedZQSenders() : &model->permittedZQSenders();
    return nullptr;
}

// Tokens without a person are skipped, so they never reach the model's lists.
Screen::Persons Screen::personsOf(const std::shared_ptr<F2MessageInputField>& field) {
    Persons persons;
    if (!field) return persons;
    for (const auto& token : field->tokens()) {
        if (token && token->person()) persons.push_back(token->person());
    }
    return persons;
}

Screen::Persons Screen::allowedTokens() const { return personsOf(allowedInput_); }
Screen::Persons Screen::blockedTokens() const { return personsOf(blockedInput_); }

// Compares with isEqual and not by pointer, so two objects for the same person count as a
// duplicate.
bool Screen::contains(const std::shared_ptr<F2MessageInputField>& field, const KXAMessagePerson& person) {
    if (!field) return false;
    return std::any_of(field->tokens().begin(), field->tokens().end(),
                       [&](const auto& token) { return token && token->person() && token->person()->isEqual(person); });
}

// Success is judged by the token count growing. When the person is in the other field the move
// question is shown, the count stays the same and the result is false, even though the user may
// still agree later.
bool Screen::addSender(const std::shared_ptr<KXAMessagePerson>& person, bool toBlocked) {
    const auto& field = toBlocked ? blockedInput_ : allowedInput_;
    if (!person || !field) return false;
    const auto before = field->tokens().size();
    field->addRecipient(person);
    return field->tokens().size() > before;
}

void Screen::removeSender(const std::shared_ptr<KXAMessagePerson>& person) {
    if (!person) return;
    // Before the view is loaded both fields are null, so loops like this one check each field.
    for (const auto& field : {allowedInput_, blockedInput_}) {
        if (field) field->removeRecipient(*person);
    }
}

bool Screen::messageInputFieldShouldExcludeDeviceUsersFromAutoComplete(F2MessageInputField&) { return app_ == kChat; }
bool Screen::messageInputFieldShouldRejectInternetAddresses(F2MessageInputField&) { return app_ == kChat; }
bool Screen::messageInputFieldShouldRejectNoUUIDOrAddress(F2MessageInputField&) { return app_ == kChat; }

// Answers whether the field may add the person right now. The field's own duplicates are tested
// first and refused outright; only then is the other field checked, where a match leads to a
// question.
bool Screen::messageInputShouldAddRecipient(const std::shared_ptr<KXAMessagePerson>& person, F2MessageInputField& field) {
    if (!person) return false;
    // The field is recognised by its address; anything but the blocked field is treated as the
    // allowed one.
    const bool toBlocked = &field == blockedInput_.get();
    const auto& target = toBlocked ? blockedInput_ : allowedInput_;
    const auto& other = toBlocked ? allowedInput_ : blockedInput_;
    const char* targetName = toBlocked ? "blocked" : "allowed";
    const char* otherName = toBlocked ? "allowed" : "blocked";
    if (contains(target, *person)) {
        char message[256];
        // A very long name is cut to fit the buffer, not written past its end.
        std::snprintf(message, sizeof message, "'%s' is already in your %s senders", nameOf(*person).c_str(), targetName);
        F2AlertView::showTitle("Unable to add contact", message, "OK", [] {});
        return false;
    }
    if (!contains(other, *person)) return true;
    char title[64];
    std::snprintf(title, sizeof title, "Sender is already %s", otherName);
    char message[256];
    std::snprintf(message, sizeof message, "Continuing will remove %s from %s and add to %s.", nameOf(*person).c_str(), otherName, targetName);
    auto alert = F2AlertView::create(title, message);
    alert->addButtonWithTitle("Cancel", [] {});
    // The alert can outlive the screen, so its button holds the fields weakly and does nothing if
    // either has gone.
    std::weak_ptr<F2MessageInputField> weakFrom = other;
    std::weak_ptr<F2MessageInputField> weakTo = target;
    alert->addButtonWithTitle("OK", [weakFrom, weakTo, person] {
        const auto from = weakFrom.lock();
        const auto to = weakTo.lock();
        if (!from || !to) return;
        // Removal must come first: adding runs this same check again, and a person still in the
        // other field would bring the question up a second time.
        from->removeRecipient(*person);
        to->addRecipient(person);
    });
    alert->show();
    // The question is still open at this point, so the field must not add the person; the OK
    // button does that itself.
    return false;
}

// Replaces both lists whole with the fields' tokens, so call it only after viewDidLoad has filled
// the fields. If either list is unavailable neither is written, but the delegate is told in both
// cases.
void Screen::didApplySenders() {
    auto* allowed = modelList(false);
    auto* blocked = modelList(true);
    if (allowed && blocked) {
        *allowed = allowedTokens();
        *blocked = blockedTokens();
    }
    if (const auto d = delegate_.lock()) d->didApplySenders(this);
}

// Empties the fields only; the model keeps its lists until didApplySenders next runs.
void Screen::didClearSenders() {
    for (const auto& field : {allowedInput_, blockedInput_}) {
        if (field) field->clearRecipients();
    }
    if (const auto d = delegate_.lock()) d->didClearSenders(this);
}

void Screen::viewDidLoad() {
    F2ViewController::viewDidLoad();
    const auto root = view();
    if (const auto theme = KXTheme::theme()) root->setBackgroundColor(theme->generalBackgroundColor());
    root->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    // The label and field widths derive from this, so a root view without a width yet counts as
    // 320, giving a field 290 wide with 15 on either side.
    const double width = root->bounds().size.width > 0 ? root->bounds().size.width : 320;
    scrollView_ = platform::ui::ScrollView::create(root->bounds());
    scrollView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    scrollView_->setAlwaysBounceVertical(true);
    scrollView_->setIndicatorStyle(platform::ui::ScrollViewIndicatorStyle::White);
    root->addSubview(scrollView_);
    const auto context = userContext();
    const auto manager = context ? context->messageManager() : nullptr;
    const auto handler = manager ? manager->contactHandler() : nullptr;
    std::weak_ptr<Screen> weak = std::static_pointer_cast<Screen>(shared_from_this());
    // Builds one labelled box and its field. The field and its base height are handed back through
    // the reference parameters, so the member is already set when the delegate is attached.
    auto container = [&](const char* text, platform::ui::Color colour, std::shared_ptr<F2MessageInputField>& field, double& baseHeight) {
        auto box = platform::ui::View::create({0, 0, width, kContainerHeight});
        box->setBackgroundColor(platform::ui::Color::clear());
        box->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
        // The box owns this recognizer and the screen owns the box, so a strong capture would form
        // a cycle.
        box->addGestureRecognizer(platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
            if (const auto self = weak.lock()) self->endEditing();
        }));
        auto label = platform::ui::Label::create(platform::ui::Rect{15, 0, width - 15, 35});
        label->setBackgroundColor(platform::ui::Color::clear());
        label->setOpaque(false);
        if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(12)) label->setFont(*font);
        label->setTextColor(colour);
        label->setText(text);
        box->addSubview(label);
        field = F2MessageInputField::initWithFrame({15, label->frame().maxY(), width - 30, kContainerHeight}, handler, context);
        field->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
        // Set before any sender is added below, since the duplicate check runs through this
        // delegate.
        field->setDelegate(std::static_pointer_cast<F2MessageInputFieldDelegate>(std::static_pointer_cast<Screen>(shared_from_this())));
        field->setForceInlineTableMode(true);
        field->setLabel("");
        field->setHideAddButton();
        field->setBackgroundColor(UIColorF2Theme::F2gray9());
        box->addSubview(field);
        // Height of the box while the field has its starting size; viewDidChangeHeight measures
        // growth from it.
        baseHeight = box->frame().height();
        scrollView_->addSubview(box);
        return box;
    };
    allowedContainer_ = container("Notify me of messages from:", UIColorF2Theme::F2amber(), allowedInput_, allowedBaseHeight_);
    blockedContainer_ = container("Do not notify me of messages from:", UIColorF2Theme::F2red(), blockedInput_, blockedBaseHeight_);
    // Both boxes are created at y 0, so the blocked one is moved under the allowed one: to y 100,
    // for a content height of 200.
    auto frame = blockedContainer_->frame();
    frame.origin.y = allowedContainer_->frame().maxY();
    blockedContainer_->setFrame(frame);
    scrollView_->setContentSize({scrollView_->bounds().size.width, blockedContainer_->frame().maxY()});
    // The model's senders, through the fields' own adding (and so through the duplicate check).
    if (const auto* list = modelList(false)) {
        // Loops over a copy, so a change to the model's vector while recipients are being added
        // cannot invalidate the iteration.
        for (const auto& person : Persons(*list)) allowedInput_->addRecipient(person);
    }
    if (const auto* list = modelList(true)) {
        for (const auto& person : Persons(*list)) blockedInput_->addRecipient(person);
    }
}

void Screen::viewDidChangeHeight(platform::ui::View& view, double height) {
    // Height changes can arrive while viewDidLoad is still building the boxes; they are ignored
    // until both exist.
    if (!allowedContainer_ || !blockedContainer_) return;
    if (&view == allowedInput_.get()) {
        auto frame = allowedContainer_->frame();
        // Computed from the fixed base and not from the current height, so repeated calls do not
        // add up. With a base of 100, a field 30 above its minimum height gives a box of 130, and
        // the blocked box then starts at 130.
        frame.size.height = allowedBaseHeight_ + height - F2MessageInputField::kMinimumHeight;
        allowedContainer_->setFrame(frame);
        auto below = blockedContainer_->frame();
        below.origin.y = allowedContainer_->frame().maxY();
        blockedContainer_->setFrame(below);
    } else if (&view == blockedInput_.get()) {
        auto frame = blockedContainer_->frame();
        frame.size.height = blockedBaseHeight_ + height - F2MessageInputField::kMinimumHeight;
        blockedContainer_->setFrame(frame);
    } else {
        return;
    }
    scrollView_->setContentSize({scrollView_->bounds().size.width, blockedContainer_->frame().maxY()});
}

void Screen::textFieldDidBeginEditing(platform::ui::TextField& textField) {
    if (!scrollView_) return;
    // Measured in the scroll view's content coordinates: a line at y 180 gives an offset of 120
    // and so appears 60 below the top.
    const auto top = textField.convertRect(textField.bounds(), scrollView_.get()).origin.y;
    scrollView_->setContentOffset({0, top - kEditingTopMargin}, true);
}

void Screen::textFieldDidEndEditing(platform::ui::TextField&) {
    if (scrollView_) scrollView_->setContentOffset({0, 0}, true);
}

void Screen::keyboardWillShow(const platform::Notification& notification) { fitScrollViewAboveKeyboard(notification); }

void Screen::keyboardWillHide(const platform::Notification& notification) { fitScrollViewAboveKeyboard(notification); }

// Serves both showing and hiding, as only the keyboard's top edge matters. The keyboard's
// rectangle is first converted into this view's coordinates: a top edge at 264 with the scroll
// view at y 0 gives a height of 264. The maximum keeps the height from going negative when that
// edge lies above the scroll view.
void Screen::fitScrollViewAboveKeyboard(const platform::Notification& notification) {
    if (!scrollView_ || !isViewLoaded()) return;
    const auto keyboard = view()->convertRectFrom(KXKeyboard::keyboardBoundsFromNotification(notification), nullptr);
    auto frame = scrollView_->frame();
    frame.size.height = std::max(0.0, keyboard.y() - frame.y());
    std::weak_ptr<platform::ui::ScrollView> weakScroll = scrollView_;
    platform::ui::View::animate(KXKeyboard::keyboardAnimationDurationFromNotification(notification), 0,
                                KXKeyboard::keyboardAnimationOptionsFromNotification(notification), [weakScroll, frame] {
                                    if (const auto scroll = weakScroll.lock()) scroll->setFrame(frame);
                                });
}

void Screen::endEditing() {
    for (const auto& field : {allowedInput_, blockedInput_}) {
        if (field) field->endEditing(true);
    }
}

void Screen::reloadTokenData() {
    for (const auto& field : {allowedInput_, blockedInput_}) {
        if (field) field->reloadTokenData();
    }
}

void Screen::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    if (allowedInput_) allowedInput_->becomeFirstResponder();
}

// Leaving the screen is what commits the edits, whichever way it is left.
void Screen::viewWillDisappear(bool animated) {
    F2ViewController::viewWillDisappear(animated);
    didApplySenders();
}

void Screen::notificationsModelDidUpdateForAppTypes(Model*, std::uint32_t appTypes) {
    // Any app other than mail is matched against the chat bit.
    const std::uint32_t bit = app_ == kMail ? F2ServiceNotificationsAppTypeMSG : F2ServiceNotificationsAppTypeZQ;
    if (!(appTypes & bit)) return;
    std::weak_ptr<Screen> weak = std::static_pointer_cast<Screen>(shared_from_this());
    // Runs later on the main queue, and only if the screen still exists. It refreshes how the
    // tokens are shown and does not read the model's lists again, so unsaved edits stay in the
    // fields.
    platform::dispatch::Queue::main()->async([weak] {
        if (const auto self = weak.lock()) self->reloadTokenData();
    });
}
