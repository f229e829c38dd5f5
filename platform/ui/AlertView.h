#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform {
class ObserverToken;
}

namespace platform::ui {

class ActionButtonView;
class AlertViewDelegate;
class Label;
class TextField;

enum class AlertViewStyle { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

// A modal alert: a title, a message, optional text fields and buttons, each with an index (in
// the order added; a cancel button given at creation comes first). Shown, it sits in the middle
// of the alert window (a window of the alert level, dimming what is below, made key while an
// alert shows); the newest alert shown is on top and the others wait, hidden, under it.
//
// A tap on a button (or `clickButtonAtIndex`) tells the delegate clickedButtonAtIndex and
// dismisses the alert with that index. Dismissal takes the alert out of `visibleAlerts` at once;
// when it has left the screen (after kAnimationDuration when animated) the delegate hears
// didDismissWithButtonIndex and then the completion runs, once per showing. The visible list
// holds the alert, so an alert shown and forgotten lives until it is dismissed.
//
// Text fields (per style): PlainTextInput one field, SecureTextInput one secure field,
// LoginAndPasswordInput a login field and a secure password field; the first becomes first
// responder when the alert shows. Main thread only.
class AlertView : public View {
public:
    using Completion = std::function<void(AlertView& alert, long buttonIndex)>;

    static constexpr double kWidth = 270;
    static constexpr double kButtonHeight = 44;
    static constexpr double kAnimationDuration = 0.2;
    // The most of the title and of the message an alert lays out (the rest is cut, with "…");
    // title() and message() keep the whole texts.
    static constexpr std::size_t kMaxLaidOutBytes = 1024;

    static std::shared_ptr<AlertView> create(std::string title = {}, std::string message = {},
                                             std::weak_ptr<AlertViewDelegate> delegate = {},
                                             std::string cancelButtonTitle = {},
                                             std::vector<std::string> otherButtonTitles = {});
    AlertView();
    ~AlertView() override;

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::string& message() const { return message_; }
    void setMessage(std::string message);
    std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }
    // Runs once, after didDismissWithButtonIndex, for each showing.
    void setCompletion(Completion completion) { completion_ = std::move(completion); }

    AlertViewStyle alertViewStyle() const { return style_; }
    void setAlertViewStyle(AlertViewStyle style);
    // Throws std::out_of_range when the style has no field at `index`.
    std::shared_ptr<TextField> textFieldAtIndex(long index) const;

    // The new button's index.
    long addButtonWithTitle(std::string title);
    // Empty for an index out of range.
    std::string buttonTitleAtIndex(long index) const;
    long numberOfButtons() const { return static_cast<long>(buttonTitles_.size()); }
    long cancelButtonIndex() const { return cancelButtonIndex_; }
    void setCancelButtonIndex(long index) { cancelButtonIndex_ = index; }
    // -1 when there is no button besides the cancel button.
    long firstOtherButtonIndex() const;
    // The button's view while the alert shows; null otherwise.
    std::shared_ptr<ActionButtonView> buttonView(long index) const;

    bool isVisible() const { return visible_; }
    // Shows the alert; nothing when it shows already.
    void show();
    // Dismisses the alert as if button `index` had been chosen (-1 for none); nothing when it is
    // not shown.
    void dismissWithClickedButtonIndex(long index, bool animated);
    // What a tap on button `index` does.
    void clickButtonAtIndex(long index);

    // Alerts on screen, oldest first (the last one is on top).
    static std::vector<std::shared_ptr<AlertView>> visibleAlerts();
    // The window alerts show in; null until the first alert shows.
    static std::shared_ptr<Window> alertWindow();
    // Dismisses every visible alert with its cancel button's index (after alertViewCancel), as
    // the system does when the application goes to the background.
    static void cancelAll();
    // Forgets every alert without telling anyone, and hides the alert window.
    static void resetForTesting();

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    bool drawsContent() const override { return true; }
    void draw(GraphicsContext& context, const Rect& rect) override;
    std::string debugText() const override;
    void describeProperties(std::vector<std::string>& items) const override;

private:
    void buildContent();
    void makeTextFields();
    void layoutContent();
    // Two buttons share a row when both titles fit half the width; else they stack.
    bool buttonsSideBySide() const;
    void updateFirstOtherButton();
    void finishDismissal(long index);

    std::string title_;
    std::string message_;
    std::weak_ptr<AlertViewDelegate> delegate_;
    Completion completion_;
    AlertViewStyle style_ = AlertViewStyle::Default;
    std::vector<std::string> buttonTitles_;
    long cancelButtonIndex_ = -1;
    bool visible_ = false;
    bool dismissing_ = false;

    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> messageLabel_;
    std::vector<std::shared_ptr<TextField>> textFields_;
    std::vector<std::unique_ptr<ObserverToken>> fieldObservations_;
    std::vector<std::shared_ptr<ActionButtonView>> buttons_;
};

}  // namespace platform::ui
