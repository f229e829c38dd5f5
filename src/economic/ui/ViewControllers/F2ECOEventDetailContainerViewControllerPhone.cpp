#include "src/economic/ui/ViewControllers/F2ECOEventDetailContainerViewControllerPhone.h"

using namespace platform::ui;

void F2ECOEventDetailContainerViewControllerPhone::presentCalendarViewController(const std::shared_ptr<EventEditViewController>& editor,
                                                                                 const std::shared_ptr<BarButtonItem>&) {
    presentViewController(editor, true);
}

void F2ECOEventDetailContainerViewControllerPhone::eventEditViewControllerDidCompleteWithAction(EventEditViewController& controller,
                                                                                                EventEditViewAction) {
    controller.dismissViewController(true);
}
