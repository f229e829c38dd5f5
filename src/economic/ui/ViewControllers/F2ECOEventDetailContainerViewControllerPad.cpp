/*
 * Shows the event editor in a popover anchored at the calendar button and closes it again, either
 * when the editor completes or when the container is told it was dismissed. No reference to the
 * popover is kept: both closings ask F2PopoverController for the visible one and do nothing if
 * there is none.
 */
#include "src/economic/ui/ViewControllers/F2ECOEventDetailContainerViewControllerPad.h"

#include "platform/ui/NavigationController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/PopoverController.h"
#include "src/shell/popover/F2PopoverController.h"

using namespace platform::ui;

void F2ECOEventDetailContainerViewControllerPad::presentCalendarViewController(const std::shared_ptr<EventEditViewController>& editor,
                                                                               const std::shared_ptr<BarButtonItem>& button) {
    // In a navigation controller, so that its bar shows the editor's "Cancel" and "Save".
    auto popover = F2PopoverController::create(NavigationController::create(editor), nullptr, button, Rect{},
                                               static_cast<unsigned>(PopoverArrowDirection::Up));
    // Set before presenting, so the popover opens at its final size without a resize animation.
    popover->setPopoverContentSize(Size{350, 600}, false);
    popover->presentAnimated(true);
}

void F2ECOEventDetailContainerViewControllerPad::eventEditViewControllerDidCompleteWithAction(EventEditViewController&,
                                                                                              EventEditViewAction) {
    // The action is not looked at, so cancelling and saving close the popover alike.
    if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
}

void F2ECOEventDetailContainerViewControllerPad::viewControllerWasDismissed() {
    if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
}
