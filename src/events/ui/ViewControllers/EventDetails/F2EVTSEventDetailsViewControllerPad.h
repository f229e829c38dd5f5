/*
 * Declares the pad variant of the details controller, which replaces the base class's section
 * builders and calendar editor hooks and adds the resource buttons with their tap handlers.
 */
#pragma once

#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventDetailsViewController.h"

class F2EVTSResourceButtonPad;

// The pad's details: the resources as a strip of large buttons (no section without one), the
// editor in a popover under the calendar button.
class F2EVTSEventDetailsViewControllerPad : public F2EVTSEventDetailsViewController {
public:
    // Both measures are the content size handed to the popover before it is shown.
    static constexpr double kPopoverWidth = 350;
    static constexpr double kPopoverHeight = 600;

    using F2EVTSEventDetailsViewController::F2EVTSEventDetailsViewController;

    void loadView() override;
    std::shared_ptr<F2TableSection> eventInfoSection(const F2EVTSEventDetails& details) override;
    // Returns nullptr when there is neither a press release nor a transcript document.
    std::shared_ptr<F2TableSection> resourcesSection(const std::shared_ptr<F2EVTSEventDetails>& details) override;
    // Each call makes a new button, wired to the matching tap handler through a weak reference.
    std::shared_ptr<F2EVTSResourceButtonPad> pressReleaseButton();
    std::shared_ptr<F2EVTSResourceButtonPad> transcriptButton();
    void pressReleaseButtonTapped();
    void transcriptButtonTapped();

    void presentCalendarViewController(const std::shared_ptr<platform::ui::EventEditViewController>& editor,
                                       const std::shared_ptr<platform::ui::BarButtonItem>& button) override;
    void eventEditViewControllerDidCompleteWithAction(platform::ui::EventEditViewController& controller,
                                                      platform::ui::EventEditViewAction action) override;
    void viewControllerWasDismissed() override;
};
