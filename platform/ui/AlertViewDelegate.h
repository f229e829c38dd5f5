#pragma once

namespace platform::ui {

class AlertView;

// What an alert tells about its buttons and its life on screen. Every method is optional.
// Order for a tap: clickedButtonAtIndex, willDismissWithButtonIndex, (the alert leaves the
// screen) didDismissWithButtonIndex. A dismissal by code skips clickedButtonAtIndex.
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void clickedButtonAtIndex(AlertView& alert, long buttonIndex) {
        (void)alert;
        (void)buttonIndex;
    }
    // The system took the alert away (see AlertView::cancelAll); the cancel button's index follows.
    virtual void alertViewCancel(AlertView& alert) { (void)alert; }
    virtual void willPresentAlertView(AlertView& alert) { (void)alert; }
    virtual void didPresentAlertView(AlertView& alert) { (void)alert; }
    virtual void willDismissWithButtonIndex(AlertView& alert, long buttonIndex) {
        (void)alert;
        (void)buttonIndex;
    }
    virtual void didDismissWithButtonIndex(AlertView& alert, long buttonIndex) {
        (void)alert;
        (void)buttonIndex;
    }
    // Asked when the alert shows and whenever one of its text fields changes.
    virtual bool alertViewShouldEnableFirstOtherButton(AlertView& alert) {
        (void)alert;
        return true;
    }
};

}  // namespace platform::ui
