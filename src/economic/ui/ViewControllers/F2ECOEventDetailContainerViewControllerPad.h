/*
 * Fills in the presentation hooks that the base container leaves empty, while the calendar flow
 * leading up to them stays in the base class.
 */
#pragma once

#include "src/economic/ui/ViewControllers/F2ECOEventDetailContainerViewController.h"

// The pad form: the editor in a popover at the calendar button (350 × 600, arrow up).
class F2ECOEventDetailContainerViewControllerPad : public F2ECOEventDetailContainerViewController {
public:
    using F2ECOEventDetailContainerViewController::F2ECOEventDetailContainerViewController;
    void presentCalendarViewController(const std::shared_ptr<platform::ui::EventEditViewController>& editor,
                                       const std::shared_ptr<platform::ui::BarButtonItem>& button) override;
    // Like viewControllerWasDismissed, this closes whichever popover is visible at the time, not
    // one remembered from the presentation.
    void eventEditViewControllerDidCompleteWithAction(platform::ui::EventEditViewController& controller,
                                                      platform::ui::EventEditViewAction action) override;
    void viewControllerWasDismissed() override;
};
