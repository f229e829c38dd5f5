#pragma once

#include <memory>

#include "src/home/ui/Appender/F2WidgetAddViewControllerDelegate.h"

namespace platform {
class Object;
}
class F2AppStackController;
class F2WidgetAddViewController;
class F2WidgetData;

// The app stack's standard add-to-home popover: the add screen for the widget data of the shown
// screens (the detail item's, else the master's), titled after the widget ("Add Contacts to Home"),
// with "Save to Home Widgets" and, while the home banner is on, "Make this my Home Banner"; each
// done (disabled) when the home screen shows that widget already. A tap adds the data the shown
// screens carry at that moment. Installed as the stacks' presenter by `install`. Main thread only.
class F2AppStackWidgetAdder : public F2WidgetAddViewControllerDelegate,
                              public std::enable_shared_from_this<F2AppStackWidgetAdder> {
public:
    static void install();
    // Steps of the popover, for the presenter and tests: the add screen for the stack's items, or
    // none when the appender makes no controller for either data. The screen keeps the adder.
    static std::shared_ptr<F2WidgetAddViewController> addViewControllerForStack(F2AppStackController& stack);
    // Makes the add screen and shows it in a popover from the sender, the arrow pointing down.
    static void presentFromStack(F2AppStackController& stack, const std::shared_ptr<platform::Object>& sender);

    explicit F2AppStackWidgetAdder(const std::shared_ptr<F2AppStackController>& stack);

    bool respondsToDidTapAddToBanner() const override { return true; }
    void widgetAddViewControllerDidTapAddToBanner(F2WidgetAddViewController& screen) override;
    bool respondsToDidTapAddToWidgets() const override { return true; }
    void widgetAddViewControllerDidTapAddToWidgets(F2WidgetAddViewController& screen) override;

private:
    std::shared_ptr<F2WidgetData> widgetData() const;
    std::shared_ptr<F2WidgetData> bannerWidgetData() const;

    std::weak_ptr<F2AppStackController> stack_;
};
