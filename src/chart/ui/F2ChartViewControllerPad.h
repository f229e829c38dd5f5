/*
 * Declares the pad's version of the chart screen, which builds on the shared chart controller and
 * also answers the gesture decorator, the popovers and the custom range picker. Button presses
 * arrive in methods of one shared signature that take the pressed button, so a single helper can
 * build a button and wire its action. The same reference tells a method which control was pressed
 * and where a popover belongs. The quote screen is reached through a weak delegate, while the
 * decorator, the settings factory and the buttons are owned here.
 */
#pragma once

#include <vector>

#include "src/chart/ui/F2ChartRangeDelegate.h"
#include "src/chart/ui/F2ChartViewController.h"
#include "src/chart/ui/F2InteractiveChartDecorator.h"
#include "src/shell/popover/F2PopoverControllerDelegate.h"

// Forward declarations are enough because this header uses these types through pointers and
// references; code that calls into them must include their own headers.
class F2ChartSettingFactory;
class F2Table;
class F2QuoteViewControllerDelegate;

namespace platform::ui {
class Button;
}

// The chart panel of the pad's quote screen: four action buttons (Maximize, Studies, Comparison,
// Options), a row of eight range buttons, the range and period labels and the chart. Studies,
// options, comparisons and the custom range open in popovers on their buttons; a tap outside a
// popover closes it without change. Main thread only.
class F2ChartViewControllerPad : public F2ChartViewController,
                                 public F2InteractiveChartDecoratorDelegate,
                                 public F2PopoverControllerDelegate,
                                 public F2ChartRangeDelegate {
public:
    // Static, so a host can reserve the height before a screen exists.
    static constexpr double kNormalHeight = 500;

    static std::shared_ptr<F2ChartViewControllerPad> initWithModel(const std::shared_ptr<QuoteSecurityModel>& model,
                                                                   const std::shared_ptr<F2UserContext>& userContext);
    // This overload lets the caller choose the services instead of leaving them to the
    // two-argument form.
    static std::shared_ptr<F2ChartViewControllerPad> initWithModel(const std::shared_ptr<QuoteSecurityModel>& model,
                                                                   const std::shared_ptr<F2UserContext>& userContext,
                                                                   F2ChartScreenServices services);
    F2ChartViewControllerPad(const std::shared_ptr<QuoteSecurityModel>& model,
                             const std::shared_ptr<F2UserContext>& userContext, F2ChartScreenServices services);

    // 0 standalone, 1 left end, 2 middle, 3 right end of a segmented row.
    static std::shared_ptr<platform::ui::Button> buttonWithTitle(const std::string& title, const char* image, int style);

    // Locks the weak reference, so the result is null when no delegate was set or it has since
    // been destroyed; test it before use.
    std::shared_ptr<F2QuoteViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2QuoteViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<F2InteractiveChartDecorator>& chartDecorator() const { return chartDecorator_; }
    // Null until a factory has been made.
    const std::shared_ptr<F2ChartSettingFactory>& settingsFactory() const { return settingsFactory_; }
    const std::shared_ptr<platform::ui::View>& settingButtonContainer() const { return settingButtonContainer_; }
    // "1D", "5D", "1M", "YTD", "6M", "1Y", "5Y", calendar.
    const std::vector<std::shared_ptr<platform::ui::Button>>& rangeButtons() const { return rangeButtons_; }
    const std::shared_ptr<platform::ui::Button>& maximizeButton() const { return maximizeButton_; }
    const std::shared_ptr<platform::ui::Button>& studiesButton() const { return studiesButton_; }
    const std::shared_ptr<platform::ui::Button>& comparisonButton() const { return comparisonButton_; }
    const std::shared_ptr<platform::ui::Button>& optionsButton() const { return optionsButton_; }

    // The six methods from here to displayCustomRange share the signature that addButton accepts
    // as an action. Changing the parameter of one means changing the member pointer type there.
    void toggleExpand(platform::ui::Button& button);
    void displayStudies(platform::ui::Button& button);
    void displayComparison(platform::ui::Button& button);
    void displaySettings(platform::ui::Button& button);
    void fetchButton(platform::ui::Button& button);
    void displayCustomRange(platform::ui::Button& button);
    void didApplySettings();
    void toggleButtons();

    void popoverControllerDidDismissPopover(F2PopoverController& popover) override;
    void chartRangeControllerDidApply(F2ChartRangeViewController& picker) override;
    // Goes together with shouldReceiveTouch below: it announces that this class has an answer of
    // its own to give.
    bool answersShouldReceiveTouch() const override { return true; }
    bool shouldReceiveTouch(platform::ui::GestureRecognizer& recognizer, platform::ui::Touch& touch) override;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void presentTable(const std::shared_ptr<F2Table>& table, platform::ui::Button& from);
    // The action is a pointer to a member of this class, so a free function or a method without
    // the Button parameter, such as didApplySettings, doesn't fit.
    std::shared_ptr<platform::ui::Button> addButton(const std::string& title, const char* image, int style,
                                                    void (F2ChartViewControllerPad::*action)(platform::ui::Button&));

    // Weak, so that a delegate which owns this screen isn't kept alive by it in turn.
    std::weak_ptr<F2QuoteViewControllerDelegate> delegate_;
    std::shared_ptr<F2InteractiveChartDecorator> chartDecorator_;
    std::shared_ptr<F2ChartSettingFactory> settingsFactory_;
    std::shared_ptr<platform::ui::View> settingButtonContainer_;
    std::shared_ptr<platform::ui::Button> maximizeButton_, studiesButton_, comparisonButton_, optionsButton_;
    // Positions carry meaning: index 0 is "1D", index 3 is "YTD", ahead of "6M" at 4, and index 7
    // is the calendar.
    std::vector<std::shared_ptr<platform::ui::Button>> rangeButtons_;
};
