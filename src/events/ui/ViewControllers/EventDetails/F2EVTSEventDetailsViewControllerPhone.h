/*
 * Declares the phone variant of the details controller, which replaces the base class's section
 * builders and calendar editor hooks and adds a builder for each resource row.
 */
#pragma once

#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventDetailsViewController.h"

// The phone's details: resources as rows ("None available" when there is none), the editor shown
// modally over the screen.
class F2EVTSEventDetailsViewControllerPhone : public F2EVTSEventDetailsViewController {
public:
    using F2EVTSEventDetailsViewController::F2EVTSEventDetailsViewController;

    std::shared_ptr<F2TableSection> eventInfoSection(const F2EVTSEventDetails& details) override;
    // Never returns nullptr: without resources the section holds one disabled placeholder row.
    std::shared_ptr<F2TableSection> resourcesSection(const std::shared_ptr<F2EVTSEventDetails>& details) override;
    // Works without a release as well, giving a disabled cell that says so.
    std::shared_ptr<F2TableRow> pressReleaseRow(const std::shared_ptr<F2EVTSEventDetails>& details);
    // The row keeps a shared reference to the details for its tap handler.
    std::shared_ptr<F2TableRow> transcriptRow(const std::shared_ptr<F2EVTSEventDetails>& details);

    // The bar button goes unused, since a modal screen needs no anchor.
    void presentCalendarViewController(const std::shared_ptr<platform::ui::EventEditViewController>& editor,
                                       const std::shared_ptr<platform::ui::BarButtonItem>& button) override;
    void eventEditViewControllerDidCompleteWithAction(platform::ui::EventEditViewController& controller,
                                                      platform::ui::EventEditViewAction action) override;
};
