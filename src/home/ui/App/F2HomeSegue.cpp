/*
 * Builds segues that bring the home screen up at a given widget. The factory only stores the work
 * as a closure; when the segue is performed, the closure takes the stack from it, pops to the root
 * and hands the widget to the home screen's list.
 */
#include "src/home/ui/App/F2HomeSegue.h"

#include "src/home/ui/Screen/F2HomeViewController.h"
#include "src/home/ui/Screen/F2WidgetListViewController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"

F2HomeSegue::F2HomeSegue() : F2Segue(kF2AppNameHome) {}

std::shared_ptr<F2Segue> F2HomeSegue::viewWidgetController(const std::shared_ptr<F2WidgetController>& widget,
                                                           bool duzInAnimation, bool scrollAnimated, float scrollDuration) {
    auto segue = std::make_shared<F2HomeSegue>();
    segue->setRequiresDefaultApp(true);
    // The closure owns the widget, so it lives as long as the segue does. A missing stack, or a
    // detail root that is not the home screen, ends the work without scrolling.
    segue->setPerform([widget, duzInAnimation, scrollAnimated, scrollDuration](F2Segue& performing) {
        const auto stack = performing.appStack();
        if (!stack) return;
        stack->popToRootViewControllerAnimated(false);
        const auto home = std::dynamic_pointer_cast<F2HomeViewController>(
            stack->rootViewControllerForContext(F2AppStackContextDetail));
        if (!home) return;
        const auto& list = home->widgetListViewController();
        if (duzInAnimation) {
            list->scrollToWidgetController(widget, kDuzInDelay, scrollAnimated, scrollDuration);
        } else {
            // This path ignores scrollDuration.
            list->scrollToWidgetController(widget, scrollAnimated);
        }
    });
    return segue;
}

std::shared_ptr<F2Segue> F2HomeSegue::viewWidgetControllerAfterAddedToHome(const std::shared_ptr<F2WidgetController>& widget) {
    return viewWidgetController(widget, true, true, 1.0f);
}
