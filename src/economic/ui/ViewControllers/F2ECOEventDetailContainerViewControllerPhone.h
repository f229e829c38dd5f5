/*
 * Supplies the modal opening and closing of the editor; unlike the pad form, it keeps the base
 * class's empty viewControllerWasDismissed.
 */
#pragma once

#include "src/economic/ui/ViewControllers/F2ECOEventDetailContainerViewController.h"

// The phone form: the editor presented modally.
class F2ECOEventDetailContainerViewControllerPhone : public F2ECOEventDetailContainerViewController {
public:
    using F2ECOEventDetailContainerViewController::F2ECOEventDetailContainerViewController;
    // The button parameter belongs to the signature shared with the pad form, which anchors its
    // popover there.
    void presentCalendarViewController(const std::shared_ptr<platform::ui::EventEditViewController>& editor,
                                       const std::shared_ptr<platform::ui::BarButtonItem>& button) override;
    void eventEditViewControllerDidCompleteWithAction(platform::ui::EventEditViewController& controller,
                                                      platform::ui::EventEditViewAction action) override;
};
