/*
 * Builds the shared pieces of the coverage screens: a core wired to a user's transport and
 * preferences, table rows, and popovers around a table. A popover is put together from the inside
 * out, with a section wrapped in a table controller, then a navigation controller, then the
 * popover. The functions keep no state; what they return belongs to the caller.
 */
#include "src/markets/ui/IBCM/F2IBCMKit.h"

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "src/datagrid/marketview/F2MarketViewData.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/markets/IBCM/F2IBCMCore.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/screens/F2TableViewController.h"

namespace ui = platform::ui;

// Each call makes a new core with its own requester, so two screens of one user don't share a
// core's current period or delegates unless one is passed between them. Callers must handle a null
// result.
std::shared_ptr<F2IBCMCore> F2IBCMKit::coreWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    // Without the synced-queue owner there is no requester (nor anything to cover).
    if (!userContext || !userContext->tarvoManager()) return nullptr;
    auto requester = F2DataRequester::create(userContext->transport(), userContext->tarvoManager());
    return F2IBCMCore::create(std::move(requester), F2MarketViewData::maker(), userContext->tarvoPrefManager());
}

std::shared_ptr<F2TableViewCell> F2IBCMKit::checkboxCellWithTitle(const std::string& title, bool checked) {
    auto cell = F2TableViewCell::create(ui::TableViewCellStyle::Default);
    cell->textLabel()->setText(title);
    cell->setAccessoryType(checked ? ui::TableViewCellAccessoryType::Checkmark : ui::TableViewCellAccessoryType::None);
    return cell;
}

// The caller's block runs last, when the checkmark has already moved, so it may close the popover
// or start a refresh. The row updates only its own section's marks; storing the choice is the
// block's task.
std::shared_ptr<F2TableRow> F2IBCMKit::tableCheckboxRowWithTitle(const std::string& title, bool selected, RowBlock didSelect) {
    auto row = F2TableRow::rowWithTitle(title, checkboxCellWithTitle(title, selected));
    row->didSelect = [didSelect = std::move(didSelect)](F2TableRow& chosen) {
        // The highlight can be cleared only while the row is in a table and knows its index path,
        // so both are checked.
        if (const auto table = chosen.tableView(); table && chosen.indexPath) table->deselectRow(*chosen.indexPath, true);
        chosen.uncheckOtherRowsInSameSection();
        if (chosen.cell()) chosen.cell()->setAccessoryType(ui::TableViewCellAccessoryType::Checkmark);
        // Calling an empty std::function throws, so a row made without a block is still
        // selectable.
        if (didSelect) didSelect(chosen);
    };
    return row;
}

// Unlike the checkbox row, this one neither clears its highlight nor changes any mark; whatever
// should happen on selection is left to the block.
std::shared_ptr<F2TableRow> F2IBCMKit::tableDisclosureRowWithTitle(const std::string& title, const std::string& detailText,
                                                                   RowBlock didSelect) {
    auto cell = F2TableViewCell::create(ui::TableViewCellStyle::Value1);
    cell->textLabel()->setText(title);
    if (cell->detailTextLabel()) cell->detailTextLabel()->setText(detailText);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    auto row = F2TableRow::rowWithTitle(title, cell);
    row->didSelect = [didSelect = std::move(didSelect)](F2TableRow& chosen) {
        if (didSelect) didSelect(chosen);
    };
    return row;
}

// A null section gives a table with no sections, not an error.
std::shared_ptr<F2TableViewController> F2IBCMKit::tableViewControllerWithTitle(const std::string& title,
                                                                               const std::shared_ptr<F2TableSection>& section,
                                                                               const std::shared_ptr<F2UserContext>& userContext) {
    auto table = F2Table::tableWithTitle(title);
    if (section) table->addSection(section);
    auto controller = F2TableViewController::create(userContext, table, 0);
    controller->setTitle(title);
    return controller;
}

std::shared_ptr<F2PopoverController> F2IBCMKit::popoverWithTitle(const std::string& title, const std::shared_ptr<F2TableSection>& section,
                                                                 const std::shared_ptr<ui::View>& sender,
                                                                 const std::shared_ptr<F2UserContext>& userContext,
                                                                 std::function<void()> doneBlock) {
    auto table = tableViewControllerWithTitle(title, section, userContext);
    // The navigation item belongs to the table controller, since a navigation controller shows the
    // bar items of its top controller.
    if (doneBlock)
        table->navigationItem()->setRightBarButtonItem(
            F2BarButtonItem::blueButtonWithTitleBlock("Done", [doneBlock = std::move(doneBlock)](ui::BarButtonItem&) { doneBlock(); }));
    // Four rows give 44 * 4 + 60 = 236 points of height at a width of 320; a null or empty section
    // gives 60.
    const auto size = popoverSizeForRowCount(section ? section->rows().size() : 0);
    table->setPreferredContentSize(size);
    auto navigation = ui::NavigationController::create(table);
    // The table, the navigation controller and the popover all get the same size, so that none of
    // them asks for another one.
    navigation->setPreferredContentSize(size);
    // The anchor is the sender's own bounds, or an empty rectangle without a sender.
    auto popover = F2PopoverController::create(navigation, sender, nullptr, sender ? sender->bounds() : ui::Rect{}, 1u /* up */);
    popover->setPopoverContentSize(size, false);
    return popover;
}
