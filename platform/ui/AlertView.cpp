/*
 * Shows alerts with a title, a message, optional text fields and buttons, centred in one shared
 * window. An alert goes from show through buildContent and layoutContent to the screen, and from a
 * click through dismissWithClickedButtonIndex to finishDismissal, with the delegate told along the
 * way and the completion run last. The registry holds the showing alerts, oldest first, and only
 * the newest is seen. sizeThatFits and layoutContent add up the same parts in the same order and
 * must be changed together, or the buttons no longer meet the bottom edge.
 */
#include "platform/ui/AlertView.h"

#include <algorithm>
#include <stdexcept>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ActionButtonView.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

constexpr double kAlertPadding = 16;
constexpr double kAlertSpacing = 6;
constexpr double kAlertFieldHeight = 30;

// The bottom of what a client placed in the alert beside its own title, message, fields and
// buttons (a spinner under the message, say), so that the alert grows to hold it; 0 for none.
double extraContentBottom(const View& alert) {
    double bottom = 0;
    for (const auto& sub : alert.subviews()) {
        if (!sub || sub->isHidden()) continue;
        // The alert's own parts are told by their type. The buttons above all must be left out:
        // they lie below the extra content, so counting their last frames would make the alert
        // grow at each layout.
        if (std::dynamic_pointer_cast<Label>(sub) || std::dynamic_pointer_cast<TextField>(sub) ||
            std::dynamic_pointer_cast<ActionButtonView>(sub))
            continue;
        bottom = std::max(bottom, sub->frame().maxY());
    }
    return bottom;
}

struct AlertRegistry {
    // Owns the showing alerts, so one stays up though its creator keeps no pointer to it. The last
    // entry is the one on top.
    std::vector<std::shared_ptr<AlertView>> visible;
    std::shared_ptr<Window> window;
};

// What an alert lays out of its title and message: a text sent from outside may run to pages
// (a refusal of 64 KiB), and laying out and measuring all of it, again at each layout, would
// hold the screen for seconds. The first kMaxLaidOutBytes are laid out, cut before a character,
// with "…" after; the alert keeps the whole text (`message()`).
std::string alertLaidOut(const std::string& text) {
    // A longer text has a byte at index kMaxLaidOutBytes, so the loop below can read text[cut].
    if (text.size() <= AlertView::kMaxLaidOutBytes) return text;
    std::size_t cut = AlertView::kMaxLaidOutBytes;
    // Back over continuation bytes to the start of the character that would be cut.
    for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++back) --cut;
    // In UTF-8 a character has at most three continuation bytes, hence the three steps back. If a
    // three-byte character starts one byte before the limit, text[cut] is its second byte, cut
    // moves back by one, and the character is left out whole.
    return text.substr(0, cut) + "\u2026";
}

AlertRegistry& alertRegistry() {
    static AlertRegistry registry;
    return registry;
}

// Makes the window at the first need and reuses it after that; its frame is set at each call to
// follow the screen's bounds.
std::shared_ptr<Window> alertEnsureWindow() {
    auto& registry = alertRegistry();
    if (!registry.window) {
        registry.window = Window::create();
        registry.window->setWindowLevel(Window::kLevelAlert);
        registry.window->setBackgroundColor(Color::black().withAlpha(0.4));
        registry.window->setAccessibilityIdentifier("AlertWindow");
    }
    registry.window->setFrame(Screen::main().bounds());
    return registry.window;
}

// Only the newest alert shows; the window goes when no alert is left.
void alertUpdateWindow() {
    auto& registry = alertRegistry();
    // With two alerts, i = 1 gives 2 != 2, which is false, so the second shows and the first waits
    // hidden until it is on top again.
    for (std::size_t i = 0; i < registry.visible.size(); ++i) registry.visible[i]->setHidden(i + 1 != registry.visible.size());
    if (!registry.window) return;
    if (registry.visible.empty()) {
        registry.window->setHidden(true);
    } else if (registry.window->isHidden() || !registry.window->isKeyWindow()) {
        registry.window->makeKeyAndVisible();
    }
}

}  // namespace

// The cancel button is added first here: a cancel title and two others get 0, 1 and 2. Without a
// cancel title the others start at 0.
std::shared_ptr<AlertView> AlertView::create(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
                                             std::string cancelButtonTitle, std::vector<std::string> otherButtonTitles) {
    auto alert = std::make_shared<AlertView>();
    alert->title_ = std::move(title);
    alert->message_ = std::move(message);
    alert->delegate_ = std::move(delegate);
    if (!cancelButtonTitle.empty()) {
        alert->cancelButtonIndex_ = alert->addButtonWithTitle(std::move(cancelButtonTitle));
    }
    for (auto& other : otherButtonTitles) alert->addButtonWithTitle(std::move(other));
    return alert;
}

// The width is fixed; the height stays 0 until layoutContent works it out.
AlertView::AlertView() : View(Rect(0, 0, kWidth, 0)) {
    setOpaque(false);
    layer()->setCornerRadius(12);
    setClipsToBounds(true);
}

AlertView::~AlertView() = default;

void AlertView::setTitle(std::string title) {
    title_ = std::move(title);
    // Before the first buildContent there is no label, and that method makes it from title_.
    // Afterwards the new text can change the height, so the alert is laid out again.
    if (titleLabel_) {
        titleLabel_->setText(alertLaidOut(title_));
        layoutContent();
    }
}

void AlertView::setMessage(std::string message) {
    message_ = std::move(message);
    if (messageLabel_) {
        messageLabel_->setText(alertLaidOut(message_));
        layoutContent();
    }
}

void AlertView::setAlertViewStyle(AlertViewStyle style) {
    // Setting the same style again keeps the fields and what was typed in them; a different style
    // makes new, empty ones.
    if (style == style_) return;
    style_ = style;
    makeTextFields();
    if (visible_) buildContent();
}

// Drops the old fields together with their observations, then makes those of the current style.
// Two fields at most, and for a login the name is at index 0 and the password at 1.
void AlertView::makeTextFields() {
    for (auto& field : textFields_) field->removeFromSuperview();
    textFields_.clear();
    fieldObservations_.clear();
    auto addField = [&](const char* placeholder, bool secure) {
        auto field = TextField::create(Rect(0, 0, kWidth - 2 * kAlertPadding, kAlertFieldHeight));
        field->setPlaceholder(placeholder);
        field->setSecureTextEntry(secure);
        field->setBorderStyle(TextBorderStyle::Line);
        textFields_.push_back(field);
        addSubview(field);
    };
    switch (style_) {
        case AlertViewStyle::Default: break;
        case AlertViewStyle::PlainTextInput: addField("", false); break;
        case AlertViewStyle::SecureTextInput: addField("", true); break;
        case AlertViewStyle::LoginAndPasswordInput:
            addField("Login", false);
            addField("Password", true);
            break;
    }
    // Typing may change whether the first other button is enabled.
    std::weak_ptr<AlertView> weakSelf = std::static_pointer_cast<AlertView>(shared_from_this());
    for (const auto& field : textFields_) {
        // The field is passed along as the object to observe, so that typing elsewhere does not
        // call the alert. The handler holds the alert weakly, since the alert owns these tokens.
        fieldObservations_.push_back(std::make_unique<ObserverToken>(NotificationCenter::defaultCenter().addObserver(
            TextField::kTextDidChangeNotification,
            [weakSelf](const Notification&) {
                if (auto self = weakSelf.lock()) self->updateFirstOtherButton();
            },
            field)));
    }
}

// Throws for an index without a field, unlike buttonTitleAtIndex and buttonView, which return an
// empty string and null.
std::shared_ptr<TextField> AlertView::textFieldAtIndex(long index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= textFields_.size()) {
        throw std::out_of_range("textFieldAtIndex: the alert has no text field " + std::to_string(index));
    }
    return textFields_[static_cast<std::size_t>(index)];
}

long AlertView::addButtonWithTitle(std::string title) {
    buttonTitles_.push_back(std::move(title));
    // An alert already on screen gets its button views rebuilt, so the new button appears at once.
    if (visible_) buildContent();
    return static_cast<long>(buttonTitles_.size()) - 1;
}

std::string AlertView::buttonTitleAtIndex(long index) const {
    if (index < 0 || index >= numberOfButtons()) return {};
    return buttonTitles_[static_cast<std::size_t>(index)];
}

// With the cancel button at 0 and one more button this gives 1; with only a cancel button it gives
// -1.
long AlertView::firstOtherButtonIndex() const {
    for (long i = 0; i < numberOfButtons(); ++i) {
        if (i != cancelButtonIndex_) return i;
    }
    return -1;
}

std::shared_ptr<ActionButtonView> AlertView::buttonView(long index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= buttons_.size()) return nullptr;
    return buttons_[static_cast<std::size_t>(index)];
}

// Makes the buttons anew but keeps the labels and fields, so text being typed survives a rebuild
// while the alert shows.
void AlertView::buildContent() {
    for (auto& button : buttons_) button->removeFromSuperview();
    buttons_.clear();
    if (!titleLabel_) {
        titleLabel_ = Label::create(alertLaidOut(title_), Font::boldSystemFont(17));
        titleLabel_->setTextAlignment(TextAlignment::Center);
        titleLabel_->setNumberOfLines(0);
        addSubview(titleLabel_);
        messageLabel_ = Label::create(alertLaidOut(message_), Font::systemFont(13));
        messageLabel_->setTextAlignment(TextAlignment::Center);
        messageLabel_->setNumberOfLines(0);
        addSubview(messageLabel_);
    }
    // Held weakly, because the alert owns the buttons and they own the handlers; a strong pointer
    // would keep the alert alive for good.
    std::weak_ptr<AlertView> weakSelf = sharedAs<AlertView>();
    for (std::size_t i = 0; i < buttonTitles_.size(); ++i) {
        long index = static_cast<long>(i);
        auto button = ActionButtonView::create(buttonTitles_[i], [weakSelf, index](ActionButtonView&) {
            if (auto self = weakSelf.lock()) self->clickButtonAtIndex(index);
        });
        button->setPreferredHeight(kButtonHeight);
        if (index == cancelButtonIndex_) button->setFont(Font::boldSystemFont(17));
        buttons_.push_back(button);
        addSubview(button);
    }
    // Has to come after the loop, as it works on the new views in buttons_.
    updateFirstOtherButton();
    layoutContent();
}

// Asks the delegate at each build and each change of a field's text. Without a delegate the button
// is enabled, and without such a button nothing is asked.
void AlertView::updateFirstOtherButton() {
    long first = firstOtherButtonIndex();
    if (first < 0 || static_cast<std::size_t>(first) >= buttons_.size()) return;
    bool enable = true;
    if (auto delegate = delegate_.lock()) enable = delegate->alertViewShouldEnableFirstOtherButton(*this);
    buttons_[static_cast<std::size_t>(first)]->setEnabled(enable);
}

// Each part adds its height and a spacing of 6. A title 20 high and a message 32 high give 16 + 26
// + 38 = 80, and the padding step below makes it 90, to which the button rows are added.
Size AlertView::sizeThatFits(Size) const {
    double height = kAlertPadding;
    double textWidth = kWidth - 2 * kAlertPadding;
    if (titleLabel_ && !title_.empty()) height += titleLabel_->sizeThatFits({textWidth, 0}).height + kAlertSpacing;
    if (messageLabel_ && !message_.empty()) height += messageLabel_->sizeThatFits({textWidth, 0}).height + kAlertSpacing;
    height += static_cast<double>(textFields_.size()) * (kAlertFieldHeight + kAlertSpacing);
    // Extra content raises the height only if it reaches lower than the text and fields do.
    if (const double extra = extraContentBottom(*this); extra > 0) height = std::max(height, extra + kAlertSpacing);
    // Trades the spacing after the last part for full padding, so 16 and not 6 lies above the
    // buttons.
    height += kAlertPadding - kAlertSpacing;
    std::size_t rows = buttonsSideBySide() ? 1 : buttons_.size();
    height += static_cast<double>(rows) * kButtonHeight;
    return {kWidth, height};
}

void AlertView::layoutSubviews() { layoutContent(); }

// Exactly two buttons share a row, and only if each fits in half the width; one long title is
// enough to stack them.
bool AlertView::buttonsSideBySide() const {
    if (buttons_.size() != 2) return false;
    for (const auto& button : buttons_)
        if (button->sizeThatFits({}).width > kWidth / 2) return false;
    return true;
}

void AlertView::layoutContent() {
    Size size = sizeThatFits({});
    Rect current = frame();
    // In a window the alert is centred on it again at each layout; without a superview it keeps
    // its origin and only the size changes.
    if (auto super = superview()) {
        Rect area = super->bounds();
        setFrame(Rect(area.midX() - size.width / 2, area.midY() - size.height / 2, size.width, size.height));
    } else {
        setFrame(Rect(current.origin, size));
    }
    double textWidth = kWidth - 2 * kAlertPadding;
    double y = kAlertPadding;
    if (titleLabel_) {
        double h = title_.empty() ? 0 : titleLabel_->sizeThatFits({textWidth, 0}).height;
        titleLabel_->setFrame(Rect(kAlertPadding, y, textWidth, h));
        titleLabel_->setHidden(title_.empty());
        // An empty title takes no room, not even its spacing, so the message moves up to the
        // padding.
        if (h > 0) y += h + kAlertSpacing;
    }
    if (messageLabel_) {
        double h = message_.empty() ? 0 : messageLabel_->sizeThatFits({textWidth, 0}).height;
        messageLabel_->setFrame(Rect(kAlertPadding, y, textWidth, h));
        messageLabel_->setHidden(message_.empty());
        if (h > 0) y += h + kAlertSpacing;
    }
    for (const auto& field : textFields_) {
        field->setFrame(Rect(kAlertPadding, y, textWidth, kAlertFieldHeight));
        y += kAlertFieldHeight + kAlertSpacing;
    }
    // The same step as in sizeThatFits, so the buttons start below the client's content.
    if (const double extra = extraContentBottom(*this); extra > 0) y = std::max(y, extra + kAlertSpacing);
    y += kAlertPadding - kAlertSpacing;
    if (buttonsSideBySide()) {
        // Two buttons side by side, the cancel button on the left.
        std::size_t left = cancelButtonIndex_ == 1 ? 1 : 0;
        buttons_[left]->setFrame(Rect(0, y, kWidth / 2, kButtonHeight));
        // 1 - left is the other of the two: a cancel button at index 1 goes left and button 0
        // right. With any other cancel index button 0 stays on the left.
        buttons_[1 - left]->setFrame(Rect(kWidth / 2, y, kWidth / 2, kButtonHeight));
        return;
    }
    // Stacked, the cancel button last.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (static_cast<long>(i) == cancelButtonIndex_) continue;
        buttons_[i]->setFrame(Rect(0, y, kWidth, kButtonHeight));
        y += kButtonHeight;
    }
    // The index can be set to none or to a button without a view, so it is checked first. With
    // three buttons and the cancel button at 0, the rows from the top are 1, 2, 0.
    if (cancelButtonIndex_ >= 0 && static_cast<std::size_t>(cancelButtonIndex_) < buttons_.size()) {
        buttons_[static_cast<std::size_t>(cancelButtonIndex_)]->setFrame(Rect(0, y, kWidth, kButtonHeight));
    }
}

void AlertView::draw(GraphicsContext& context, const Rect&) {
    Rect box = bounds();
    context.setFillColor(Color::white(0.97));
    context.fillRect(box);
    context.setFillColor(Color::white(0, 0.2));
    for (const auto& button : buttons_) {
        Rect f = button->frame();
        context.fillRect(Rect(f.minX(), f.minY(), f.width(), 0.5));
        // Only the right-hand button of a pair starts beyond x = 0, so the upright line between
        // the two is drawn there and not in a stack.
        if (f.minX() > 0) context.fillRect(Rect(f.minX(), f.minY(), 0.5, f.height()));
    }
}

void AlertView::show() {
    // Still true while an alert fades out, so it can be shown again only after finishDismissal.
    if (visible_) return;
    auto self = sharedAs<AlertView>();
    auto& registry = alertRegistry();
    visible_ = true;
    dismissing_ = false;
    registry.visible.push_back(self);
    auto window = alertEnsureWindow();
    // Comes before willPresentAlertView, so the delegate finds labels and buttons in place and can
    // still change them.
    buildContent();
    if (auto delegate = delegate_.lock()) delegate->willPresentAlertView(*this);
    window->addSubview(self);
    setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
                        AutoresizingMask::FlexibleTopMargin | AutoresizingMask::FlexibleBottomMargin);
    // A second layout, needed because the one in buildContent ran before the alert had this window
    // to be centred in.
    layoutContent();
    alertUpdateWindow();
    // Waits until the alert is in the window and the window is key, so that typing can go to the
    // first field.
    if (!textFields_.empty()) textFields_.front()->becomeFirstResponder();
    setAlpha(0);
    std::weak_ptr<AlertView> weakSelf = self;
    View::animate(kAnimationDuration, [self] { self->setAlpha(1); },
                  [weakSelf](bool) {
                      auto alert = weakSelf.lock();
                      // An alert that is gone, or has finished its dismissal before the fade-in
                      // ended, is not reported as presented.
                      if (!alert || !alert->visible_) return;
                      if (auto delegate = alert->delegate_.lock()) delegate->didPresentAlertView(*alert);
                  });
}

void AlertView::clickButtonAtIndex(long index) {
    if (!visible_ || dismissing_) return;
    auto self = sharedAs<AlertView>();
    if (auto delegate = delegate_.lock()) delegate->clickedButtonAtIndex(*this, index);
    // Does nothing if the delegate dismissed the alert in the callback just above.
    dismissWithClickedButtonIndex(index, true);
}

void AlertView::dismissWithClickedButtonIndex(long index, bool animated) {
    if (!visible_ || dismissing_) return;
    auto self = sharedAs<AlertView>();
    // Raised before any callback, so a click or dismissal made by the delegate in
    // willDismissWithButtonIndex is ignored.
    dismissing_ = true;
    auto& registry = alertRegistry();
    // The list drops its reference here, and self keeps the alert alive for the rest of the
    // method.
    registry.visible.erase(std::remove(registry.visible.begin(), registry.visible.end(), self), registry.visible.end());
    if (auto delegate = delegate_.lock()) delegate->willDismissWithButtonIndex(*this, index);
    // Ends typing in the alert's fields, the first of which got the focus in show, before the
    // alert leaves.
    endEditing(true);
    if (!animated) {
        finishDismissal(index);
        return;
    }
    // The animation's completion holds the alert until it has left the screen.
    View::animate(kAnimationDuration, [self] { self->setAlpha(0); }, [self, index](bool) { self->finishDismissal(index); });
}

void AlertView::finishDismissal(long index) {
    // Stops a fade-out's completion that arrives after resetForTesting has cleared the flag.
    if (!dismissing_) return;
    auto self = sharedAs<AlertView>();
    removeFromSuperview();
    // Undoes the fade-out, so the view is opaque again once it is off the screen.
    setAlpha(1);
    visible_ = false;
    dismissing_ = false;
    // Runs once this alert is out of the window: the next one below is uncovered, or the window
    // hides.
    alertUpdateWindow();
    if (auto delegate = delegate_.lock()) delegate->didDismissWithButtonIndex(*this, index);
    // Moved out and cleared before it runs, so the completion may set another one and show the
    // alert again.
    auto completion = std::move(completion_);
    completion_ = nullptr;
    if (completion) completion(*this, index);
}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts() { return alertRegistry().visible; }

std::shared_ptr<Window> AlertView::alertWindow() { return alertRegistry().window; }

void AlertView::cancelAll() {
    // A copy, since each dismissal erases from the registry's own list while this loop runs.
    auto alerts = alertRegistry().visible;
    // Newest first, so the alert on top goes before those waiting under it.
    for (auto it = alerts.rbegin(); it != alerts.rend(); ++it) {
        auto& alert = *it;
        if (auto delegate = alert->delegate_.lock()) delegate->alertViewCancel(*alert);
        // Without animation, so each alert is finished before the next is cancelled. The delegate
        // gets alertViewCancel and the dismissal calls but no clickedButtonAtIndex.
        alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex_, false);
    }
}

void AlertView::resetForTesting() {
    auto& registry = alertRegistry();
    // The local list keeps the alerts alive while their state is cleared. No delegate is called
    // and the completions are dropped unrun.
    auto alerts = std::move(registry.visible);
    registry.visible.clear();
    for (auto& alert : alerts) {
        alert->visible_ = false;
        alert->dismissing_ = false;
        alert->completion_ = nullptr;
        alert->removeFromSuperview();
    }
    if (registry.window) registry.window->setHidden(true);
    registry.window.reset();
}

// Title and message on two lines, or whichever one is there, without a stray line break. The full
// texts are used, not the shortened ones in the labels.
std::string AlertView::debugText() const {
    if (message_.empty()) return title_;
    if (title_.empty()) return message_;
    return title_ + "\n" + message_;
}

void AlertView::describeProperties(std::vector<std::string>& items) const {
    View::describeProperties(items);
    items.push_back("title = \"" + title_ + "\"");
    items.push_back("buttons = " + std::to_string(buttonTitles_.size()));
}

}  // namespace platform::ui
