#pragma once

namespace platform::ui {

class ActionSheet;

// What an action sheet tells about its buttons and its life on screen. Every method is optional.
// Order for a tap: clickedButtonAtIndex, willDismissWithButtonIndex, (the sheet leaves the
// screen) didDismissWithButtonIndex. A tap outside a pad's sheet counts as its cancel button.
class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void clickedButtonAtIndex(ActionSheet& sheet, long buttonIndex) {
        (void)sheet;
        (void)buttonIndex;
    }
    virtual void actionSheetCancel(ActionSheet& sheet) { (void)sheet; }
    virtual void willPresentActionSheet(ActionSheet& sheet) { (void)sheet; }
    virtual void didPresentActionSheet(ActionSheet& sheet) { (void)sheet; }
    virtual void willDismissWithButtonIndex(ActionSheet& sheet, long buttonIndex) {
        (void)sheet;
        (void)buttonIndex;
    }
    virtual void didDismissWithButtonIndex(ActionSheet& sheet, long buttonIndex) {
        (void)sheet;
        (void)buttonIndex;
    }
};

}  // namespace platform::ui
