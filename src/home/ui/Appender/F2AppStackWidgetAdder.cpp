/*
 * Connects the app stack to the home screen's appender through a small add screen. The presenter
 * asks for a screen built from the data of the stack's detail and master items, wraps it in
 * navigation and shows it as a popover. A tap comes back to the adder as the screen's delegate,
 * which reads the stack's items again, makes a new controller and passes it to the appender. The
 * screen owns the adder, while the adder holds the stack weakly.
 */
#include "src/home/ui/Appender/F2AppStackWidgetAdder.h"

#include <string>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/ui/Appender/F2WidgetAddViewController.h"
#include "src/home/ui/Appender/F2WidgetAppender.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/popover/F2PopoverController.h"

namespace {

// The key under which the add screen keeps its adder (its delegate is held weakly).
const char kAdderKey = 0;
constexpr unsigned kArrowDown = 2;
constexpr double kTitleBarHeight = 44;

using Data = std::shared_ptr<F2WidgetData>;
using Item = std::shared_ptr<F2AppStackItem>;


// A missing item reads as no data, so callers can fall back from the detail to the master item
// without checking either one first.
Data widgetDataOf(const Item& item) { return item ? item->widgetData() : nullptr; }
Data bannerDataOf(const Item& item) { return item ? item->bannerWidgetData() : nullptr; }

std::string addTitle(const std::string& subtitle) {
    // "Add%@to Home" with " %@ ": a widget without a subtitle leaves one blank between the words.
    return "Add" + (subtitle.empty() ? std::string(" ") : " " + subtitle + " ") + "to Home";
}

}  // namespace

// The presenter is set on the class, not on one stack, and captures nothing: the stack to work on
// arrives with each call.
void F2AppStackWidgetAdder::install() {
    F2AppStackController::setAddWidgetPresenter(
        [](F2AppStackController& stack, const std::shared_ptr<platform::Object>& sender) { presentFromStack(stack, sender); });
}

F2AppStackWidgetAdder::F2AppStackWidgetAdder(const std::shared_ptr<F2AppStackController>& stack) : stack_(stack) {}

// Returns null without a user context or an appender, and also when neither kind of data yields a
// controller, so no popover without a usable button is shown.
std::shared_ptr<F2WidgetAddViewController> F2AppStackWidgetAdder::addViewControllerForStack(F2AppStackController& stack) {
    const auto context = stack.userContext();
    const auto& appender = context ? context->widgetAppender() : nullptr;
    if (!appender) return nullptr;
    const auto detail = stack.detailStackItem();
    const auto master = stack.masterStackItem();
    auto screen = F2WidgetAddViewController::create(context);
    auto adder = std::make_shared<F2AppStackWidgetAdder>(stack.sharedAs<F2AppStackController>());
    screen->setDelegate(adder);
    // The delegate link alone would let the adder die at the end of this function. The association
    // ties its life to the screen's.
    screen->setAssociated(&kAdderKey, adder);
    bool made = false;
    // Widget and banner data are looked up separately, so one may come from the detail item and
    // the other from the master. Only missing data leads to the master: detail data that the
    // appender makes no controller for is not replaced by the master's.
    const auto data = widgetDataOf(detail) ? widgetDataOf(detail) : widgetDataOf(master);
    if (const auto widget = data ? appender->createWidgetControllerForData(data) : nullptr) {
        made = true;
        screen->setTitle(addTitle(widget->subtitle()));
        screen->setAddToWidgetsButtonState(appender->widgetControllerExists(widget) ? F2WidgetAddViewController::kButtonDone
                                                                                 : F2WidgetAddViewController::kButtonEnabled);
    }
    const auto& configuration = context->widgetConfiguration();
    Data banner;
    // With the banner switched off the data stays null, and the banner button keeps the state the
    // screen was created with.
    if (configuration && configuration->bannerEnabled()) banner = bannerDataOf(detail) ? bannerDataOf(detail) : bannerDataOf(master);
    if (const auto controller = banner ? appender->createBannerWidgetControllerForData(banner) : nullptr) {
        made = true;
        // The widget's title wins. The banner's subtitle names the screen only when no widget
        // controller has set a title before.
        if (screen->title().empty()) screen->setTitle(addTitle(controller->subtitle()));
        screen->setAddToBannerButtonState(appender->bannerWidgetControllerIsSet(controller) ? F2WidgetAddViewController::kButtonDone
                                                                                         : F2WidgetAddViewController::kButtonEnabled);
    }
    return made ? screen : nullptr;
}

// The sender decides the anchor: a bar button item first, then a view, and the stack's own view
// for a null sender or one of another kind.
void F2AppStackWidgetAdder::presentFromStack(F2AppStackController& stack, const std::shared_ptr<platform::Object>& sender) {
    auto screen = addViewControllerForStack(stack);
    if (!screen) return;
    auto navigation = platform::ui::NavigationController::create(screen);
    // The popover fits the buttons under the title bar.
    screen->loadViewIfNeeded();
    const auto size = screen->preferredContentSize();
    if (size.width > 0 && size.height > 0) navigation->setPreferredContentSize({size.width, size.height + kTitleBarHeight});
    if (auto item = std::dynamic_pointer_cast<platform::ui::BarButtonItem>(sender)) {
        F2PopoverController::presentViewController(std::move(navigation), item, kArrowDown, true);
        return;
    }
    auto view = std::dynamic_pointer_cast<platform::ui::View>(sender);
    if (!view) view = stack.view();
    F2PopoverController::presentViewController(std::move(navigation), view, kArrowDown, true);
}

// Uses the same detail-then-master order as the building of the screen, but on the items shown
// now, and gives null once the stack is gone.
Data F2AppStackWidgetAdder::widgetData() const {
    const auto stack = stack_.lock();
    if (!stack) return nullptr;
    return widgetDataOf(stack->detailStackItem()) ? widgetDataOf(stack->detailStackItem()) : widgetDataOf(stack->masterStackItem());
}

Data F2AppStackWidgetAdder::bannerWidgetData() const {
    const auto stack = stack_.lock();
    if (!stack) return nullptr;
    return bannerDataOf(stack->detailStackItem()) ? bannerDataOf(stack->detailStackItem()) : bannerDataOf(stack->masterStackItem());
}

// The appender is asked again at the tap because the home screen may have changed while the
// popover was open. Any missing link, from the stack to the controller, ends in doing nothing.
void F2AppStackWidgetAdder::widgetAddViewControllerDidTapAddToWidgets(F2WidgetAddViewController&) {
    const auto stack = stack_.lock();
    const auto context = stack ? stack->userContext() : nullptr;
    const auto& appender = context ? context->widgetAppender() : nullptr;
    const auto data = widgetData();
    const auto widget = appender && data ? appender->createWidgetControllerForData(data) : nullptr;
    if (widget && appender->canAppendWidgetController(widget)) appender->appendWidgetController(widget);
}

void F2AppStackWidgetAdder::widgetAddViewControllerDidTapAddToBanner(F2WidgetAddViewController&) {
    // The banner switch is not asked here: the button was offered while the banner was on.
    const auto stack = stack_.lock();
    const auto context = stack ? stack->userContext() : nullptr;
    const auto& appender = context ? context->widgetAppender() : nullptr;
    const auto data = bannerWidgetData();
    const auto banner = appender && data ? appender->createBannerWidgetControllerForData(data) : nullptr;
    if (banner && appender->canSetBannerWidgetController(banner)) appender->setBannerWidgetController(banner);
}
