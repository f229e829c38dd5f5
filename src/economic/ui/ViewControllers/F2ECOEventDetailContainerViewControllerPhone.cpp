/*
 * Presents the event editor modally over the container and dismisses it when the editor reports
 * that it is done.
 */
#include "src/economic/ui/ViewControllers/F2ECOEventDetailContainerViewControllerPhone.h"

#include "platform/ui/NavigationController.h"

using namespace platform::ui;

// The button goes unused, as a modal presentation needs no anchor.
void F2ECOEventDetailContainerViewControllerPhone::presentCalendarViewController(const std::shared_ptr<EventEditViewController>& editor,
                                                                                 const std::shared_ptr<BarButtonItem>&) {
    // In a navigation controller, so that its bar shows the editor's "Cancel" and "Save".
    presentViewController(NavigationController::create(editor), true);
}

void F2ECOEventDetailContainerViewControllerPhone::eventEditViewControllerDidCompleteWithAction(EventEditViewController& controller,
                                                                                                EventEditViewAction) {
    // Dismissal goes through the editor that reports, whatever the action, so a cancelled edit
    // closes as a saved one does.
    controller.dismissViewController(true);
}
