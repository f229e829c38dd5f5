#pragma once

class F2WidgetAddViewController;

// Receives the taps of the add-widget popover. Both are optional: a delegate that does not answer
// one (`responds...` false, the default) leaves that button enabled.
class F2WidgetAddViewControllerDelegate {
public:
    virtual ~F2WidgetAddViewControllerDelegate() = default;
    virtual bool respondsToDidTapAddToBanner() const { return false; }
    virtual void widgetAddViewControllerDidTapAddToBanner(F2WidgetAddViewController& screen) { (void)screen; }
    virtual bool respondsToDidTapAddToWidgets() const { return false; }
    virtual void widgetAddViewControllerDidTapAddToWidgets(F2WidgetAddViewController& screen) { (void)screen; }
};
