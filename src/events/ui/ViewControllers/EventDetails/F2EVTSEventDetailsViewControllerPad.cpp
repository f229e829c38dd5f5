/*
 * Builds the pad form of an event's details screen on top of the base controller. The section
 * builders choose the pad's info cell and gather the resource buttons into one cell. A tap travels
 * from the button through a weak reference to the controller, which opens the document from the
 * details it holds at that moment. The calendar editor goes into a popover that is not stored
 * here, so the closing paths look up whichever popover is visible.
 */
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventDetailsViewControllerPad.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopoverController.h"
#include "src/events/Model/F2EVTSEventDetails.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventDetailsView.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventInfoCell.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSResourceButtonPad.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSResourcesCellPad.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"

using namespace platform::ui;

void F2EVTSEventDetailsViewControllerPad::loadView() {
    F2EVTSEventDetailsViewController::loadView();
    // The base class has to load first, as the view is fetched only afterwards. The mask lets it
    // follow its parent's width and height, for example on rotation.
    if (const auto root = eventDetailsView()) root->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
}

std::shared_ptr<F2TableSection> F2EVTSEventDetailsViewControllerPad::eventInfoSection(const F2EVTSEventDetails& details) {
    return eventInfoSectionWithCell(F2EVTSEventInfoCellPad::create(), details);
}

std::shared_ptr<F2EVTSResourceButtonPad> F2EVTSEventDetailsViewControllerPad::pressReleaseButton() {
    auto button = F2EVTSResourceButtonPad::create(Image::named("global_btn_ipad_pressrelease"), Image::named("global_btn_ipad_pressrelease_disabled"),
                                                  "Press Release");
    // The button stores this action, so a strong capture would let a button held by the
    // controller's own views keep the controller alive. shared_from_this() needs a controller
    // already owned by a shared_ptr, which rules out calling this from a constructor.
    std::weak_ptr<F2EVTSEventDetailsViewControllerPad> weak = std::static_pointer_cast<F2EVTSEventDetailsViewControllerPad>(shared_from_this());
    button->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        if (auto self = weak.lock()) self->pressReleaseButtonTapped();
    });
    return button;
}

std::shared_ptr<F2EVTSResourceButtonPad> F2EVTSEventDetailsViewControllerPad::transcriptButton() {
    auto button = F2EVTSResourceButtonPad::create(Image::named("global_btn_ipad_pdftranscript"),
                                                  Image::named("global_btn_ipad_pdftranscript_disabled"), "Transcript");
    std::weak_ptr<F2EVTSEventDetailsViewControllerPad> weak = std::static_pointer_cast<F2EVTSEventDetailsViewControllerPad>(shared_from_this());
    button->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        if (auto self = weak.lock()) self->transcriptButtonTapped();
    });
    return button;
}

// A resource counts when its field is set and not empty. With neither, the result is nullptr
// instead of an empty section, and callers have to allow for that.
std::shared_ptr<F2TableSection> F2EVTSEventDetailsViewControllerPad::resourcesSection(const std::shared_ptr<F2EVTSEventDetails>& details) {
    auto cell = F2EVTSResourcesCellPad::create("F2EVTSResourceCellPad");
    if (details->pressRelease && !details->pressRelease->empty()) cell->addButton(pressReleaseButton());
    if (details->CFDocid && !details->CFDocid->empty()) cell->addButton(transcriptButton());
    if (cell->isEmpty()) return nullptr;
    // The count comes from the cell because the section has one row however many buttons the cell
    // carries.
    auto section = F2TableSection::sectionWithTitle("Resources (" + std::to_string(cell->numResources()) + ")");
    section->headerHeight = kSectionHeaderHeight;
    cell->setFrame({0, 0, contentWidth(), F2EVTSResourcesCellPad::cellHeight()});
    section->addRow(F2TableRow::rowWithCell(cell, F2EVTSResourcesCellPad::cellHeight()));
    return section;
}

void F2EVTSEventDetailsViewControllerPad::pressReleaseButtonTapped() {
    // An absent release is passed on as an empty string; without details the tap does nothing.
    if (eventDetails()) openPressRelease(eventDetails()->pressRelease.value_or(""));
}

void F2EVTSEventDetailsViewControllerPad::transcriptButtonTapped() { openTranscript(eventDetails()); }

void F2EVTSEventDetailsViewControllerPad::presentCalendarViewController(const std::shared_ptr<EventEditViewController>& editor,
                                                                        const std::shared_ptr<BarButtonItem>& button) {
    // In a navigation controller, so that its bar shows the editor's "Cancel" and "Save".
    auto popover = F2PopoverController::create(NavigationController::create(editor), nullptr, button, Rect{},
                                               static_cast<unsigned>(PopoverArrowDirection::Up));
    // The size is set before presenting, so the popover opens at its final measure without a
    // visible resize.
    popover->setPopoverContentSize(Size{kPopoverWidth, kPopoverHeight}, false);
    popover->presentAnimated(true);
}

// Saving and cancelling end alike here: the action is ignored and the popover closes.
void F2EVTSEventDetailsViewControllerPad::eventEditViewControllerDidCompleteWithAction(EventEditViewController&, EventEditViewAction) {
    if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
}

void F2EVTSEventDetailsViewControllerPad::viewControllerWasDismissed() {
    if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
}
