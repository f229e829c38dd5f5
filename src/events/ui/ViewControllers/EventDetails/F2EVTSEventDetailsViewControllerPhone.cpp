/*
 * Builds the phone form of an event's details screen, with resources as table rows.
 * resourcesSection() decides which rows exist, and the row builders then decide whether each one
 * reads as available. Selecting a row first clears its highlight and then calls the controller
 * through a weak reference. The calendar editor is presented modally and dismissed through the
 * editor controller itself.
 */
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventDetailsViewControllerPhone.h"

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "src/events/Model/F2EVTSEventDetails.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventInfoCell.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSResourceCell.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"

using namespace platform::ui;

namespace {

// Makes the cell for both resource rows and for the "None available" placeholder. A disabled cell
// also gives up its selection style, so that it shows no highlight when touched.
std::shared_ptr<F2EVTSResourceCell> resourceCell(const std::string& text, bool enabled) {
    auto cell = F2EVTSResourceCell::create();
    cell->textLabel()->setText(text);
    if (!enabled) {
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        cell->setEnabled(false);
    }
    return cell;
}

// Fades the highlight out. A row without a table or an index path has nothing to deselect and is
// left alone.
void deselectTapped(F2TableRow& row) {
    if (auto table = row.tableView(); table && row.indexPath) table->deselectRow(*row.indexPath, true);
}

}  // namespace

std::shared_ptr<F2TableSection> F2EVTSEventDetailsViewControllerPhone::eventInfoSection(const F2EVTSEventDetails& details) {
    return eventInfoSectionWithCell(F2EVTSEventInfoCellPhone::create(), details);
}

std::shared_ptr<F2TableRow> F2EVTSEventDetailsViewControllerPhone::pressReleaseRow(const std::shared_ptr<F2EVTSEventDetails>& details) {
    const std::string suid = details->pressRelease.value_or("");
    auto cell = resourceCell(suid.empty() ? "Press Release not available" : "Press Release", !suid.empty());
    cell->setType(F2EVTSResourceCell::kPressRelease);
    auto row = F2TableRow::rowWithCell(cell, F2EVTSResourceCell::cellHeight());
    std::weak_ptr<F2EVTSEventDetailsViewController> weak = std::static_pointer_cast<F2EVTSEventDetailsViewController>(shared_from_this());
    // The identifier is captured by value, so the row opens the release it was built for even if
    // the controller's details are replaced later.
    row->didSelect = [weak, suid](F2TableRow& selected) {
        deselectTapped(selected);
        if (auto self = weak.lock()) self->openPressRelease(suid);
    };
    return row;
}

std::shared_ptr<F2TableRow> F2EVTSEventDetailsViewControllerPhone::transcriptRow(const std::shared_ptr<F2EVTSEventDetails>& details) {
    const bool expected = details->transcriptStatus == F2EVTSEventDetails::kResourceExpected;
    auto cell = resourceCell(expected ? "Transcript not available" : "Transcript", !expected);
    cell->setType(F2EVTSResourceCell::kTranscript);
    auto row = F2TableRow::rowWithCell(cell, F2EVTSResourceCell::cellHeight());
    std::weak_ptr<F2EVTSEventDetailsViewController> weak = std::static_pointer_cast<F2EVTSEventDetailsViewController>(shared_from_this());
    // The shared pointer keeps these details alive for as long as the row holds its handler; the
    // controller is held weakly to avoid an ownership cycle through the table.
    row->didSelect = [weak, details](F2TableRow& selected) {
        deselectTapped(selected);
        if (auto self = weak.lock()) self->openTranscript(details);
    };
    return row;
}

std::shared_ptr<F2TableSection> F2EVTSEventDetailsViewControllerPhone::resourcesSection(const std::shared_ptr<F2EVTSEventDetails>& details) {
    auto section = F2TableSection::sectionWithTitle(std::string("Resources"));
    section->headerHeight = kSectionHeaderHeight;
    const bool hasStory = details->pressRelease && !details->pressRelease->empty();
    // An earnings release or call gets this row even without a story, and it then reads "Press
    // Release not available". Other events without a story get no row.
    if (hasStory || isEarningsReleaseOrCall()) section->addRow(pressReleaseRow(details));
    const int status = details->transcriptStatus;
    const bool hasDocument = details->CFDocid && !details->CFDocid->empty();
    // An expected transcript is announced before any document exists. The initial and final states
    // need a document id: final with an empty CFDocid adds no row, while expected with an empty
    // one adds "Transcript not available".
    if (status == F2EVTSEventDetails::kResourceExpected ||
        ((status == F2EVTSEventDetails::kResourceInitial || status == F2EVTSEventDetails::kResourceFinal) && hasDocument))
        section->addRow(transcriptRow(details));
    // The placeholder is added after the count is tested and returns early, so the title stays
    // "Resources" and does not become "Resources (1)".
    if (section->rowCount() == 0) {
        section->addRow(F2TableRow::rowWithCell(resourceCell("None available", false), F2EVTSResourceCell::cellHeight()));
        return section;
    }
    // Unavailable rows count too: an earnings call with no story and an expected transcript is
    // titled "Resources (2)".
    section->setTitle("Resources (" + std::to_string(section->rowCount()) + ")");
    return section;
}

void F2EVTSEventDetailsViewControllerPhone::presentCalendarViewController(const std::shared_ptr<EventEditViewController>& editor,
                                                                          const std::shared_ptr<BarButtonItem>&) {
    // In a navigation controller, so that its bar shows the editor's "Cancel" and "Save".
    presentViewController(NavigationController::create(editor), true);
}

void F2EVTSEventDetailsViewControllerPhone::eventEditViewControllerDidCompleteWithAction(EventEditViewController& controller,
                                                                                         EventEditViewAction) {
    controller.dismissViewController(true);
}
