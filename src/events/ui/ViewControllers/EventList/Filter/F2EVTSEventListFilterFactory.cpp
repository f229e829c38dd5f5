/*
 * Builds the filter tables and wires their taps together. A top-level row shows the current choice
 * and, when tapped, pushes a table with one row per choice; picking one runs a chain of blocks
 * that remembers the item, updates the top-level row, pops the list and finally hands the item to
 * the caller. The latest choice lives in a holder shared by the row and that chain, while the
 * parameters object is captured by the outermost blocks and changed directly.
 */
#include "src/events/ui/ViewControllers/EventList/Filter/F2EVTSEventListFilterFactory.h"

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "src/events/Model/F2EVTSDateFilter.h"
#include "src/events/Model/F2EVTSEventFilter.h"
#include "src/events/Model/F2EVTSEventListParameters.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/core/ListItem/F2ListItem.h"

using platform::ui::TableViewCellAccessoryType;

namespace {

// The label serves as both code and name, so the current setting can be displayed and also
// compared with the offered items.
std::shared_ptr<F2ListItem> labelItem(const std::string& label) { return F2ListItem::itemWithName(label, label); }

}  // namespace

std::shared_ptr<F2Table> F2EVTSEventListFilterFactory::tableForEVTSWithParameters(const std::shared_ptr<F2EVTSEventListParameters>& parameters) {
    auto table = F2Table::tableWithTitle(std::string("Filters"));
    auto types = F2TableSection::sectionWithTitle(std::nullopt);
    // The parameters keep a set of event types rather than a filter choice, so the types are first
    // mapped back to a filter and then to its label.
    const auto currentType = labelItem(F2EVTSEventFilter::filterToString(F2EVTSEventFilter::filterTypeForFilters(parameters->eventTypes)));
    // The block shares ownership of the parameters, which therefore live at least as long as this
    // row's handler. A null item leaves them unchanged.
    types->addRow(listItems(F2EVTSEventFilter::eventTypeItems(), "Event Types", currentType, [parameters](const std::shared_ptr<F2ListItem>& item) {
        if (item) parameters->setEventFilterToFilterType(F2EVTSEventFilter::stringToFilter(item->code().value_or("")));
    }));
    table->addSection(types);
    auto dates = F2TableSection::sectionWithTitle(std::nullopt);
    const auto currentRange = labelItem(F2EVTSDateFilter::stringFromFilterTemplate(parameters->dateRangeType));
    // Works like the event type row, but the range is stored as a template and needs no mapping
    // from a set.
    dates->addRow(listItems(F2EVTSDateFilter::dateFilterItems(), "Date Range", currentRange, [parameters](const std::shared_ptr<F2ListItem>& item) {
        if (item) parameters->setDateRangeTo(F2EVTSDateFilter::filterTemplateFromString(item->code().value_or("")));
    }));
    table->addSection(dates);
    return table;
}

// The cell is filled once here and later updated in place by the choice list. A null selection
// leaves the detail text unset, and the pushed list then starts with no checkmark.
std::shared_ptr<F2TableRow> F2EVTSEventListFilterFactory::listItems(Items items, const std::string& title, std::shared_ptr<F2ListItem> selectedListItem,
                                                                    ItemBlock didSelect) {
    auto cell = F2TableViewCell::create(platform::ui::TableViewCellStyle::Value1);
    cell->textLabel()->setText(title);
    if (selectedListItem) cell->detailTextLabel()->setText(selectedListItem->name().value_or(""));
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    auto row = F2TableRow::rowWithTitle(title, cell);
    // A shared slot rather than a plain copy, since the tap handler and the block that records a
    // choice must see the same value. If the row starts on A and the user picks B, the slot holds
    // B, and the next tap opens the list with B checked.
    auto holder = std::make_shared<std::shared_ptr<F2ListItem>>(std::move(selectedListItem));
    row->didSelect = [items = std::move(items), title, holder, didSelect = std::move(didSelect)](F2TableRow& tapped) {
        const auto screen = tapped.viewController();
        const auto navigation = screen ? screen->navigationController() : nullptr;
        // The row can only push when its screen sits in a navigation controller; otherwise the tap
        // does nothing.
        if (!navigation) return;
        // The blocks end up inside the pushed screen's rows. Weak references keep them from owning
        // the navigation controller that holds that screen, or from extending the life of the
        // tapped row's cell.
        std::weak_ptr<platform::ui::NavigationController> weakNavigation = navigation;
        std::weak_ptr<F2TableViewCell> weakCell = tapped.cell();
        // Blocks run in order: remember the choice, refresh the visible row, pop the list, then
        // call the caller's block. The cell and the navigation controller are each skipped if
        // already gone, and the caller's block still runs.
        std::vector<ItemBlock> blocks = {[holder, weakCell, weakNavigation](const std::shared_ptr<F2ListItem>& item) {
                                             *holder = item;
                                             if (auto shown = weakCell.lock()) {
                                                 shown->detailTextLabel()->setText(item ? item->name().value_or("") : std::string());
                                                 shown->setNeedsLayout();
                                             }
                                             if (auto back = weakNavigation.lock()) back->popViewController(true);
                                         },
                                         didSelect};
        // Reads the slot at tap time, so each opening builds a fresh list around the latest
        // choice. The items are kept in the handler and passed by reference, so they remain
        // available for later taps.
        navigation->pushViewController(F2TableViewController::create(tapped.userContext(), tableWithTitle(title, items, *holder, std::move(blocks))),
                                       true);
    };
    return row;
}

// Folds the list of blocks into a single one, because a section accepts just one selection block.
std::shared_ptr<F2Table> F2EVTSEventListFilterFactory::tableWithTitle(const std::string& title, const Items& items,
                                                                      const std::shared_ptr<F2ListItem>& selectedListItem,
                                                                      std::vector<ItemBlock> didSelect) {
    auto table = F2Table::tableWithTitle(title);
    table->addSection(booleanXorWithTitle(std::string(), items, selectedListItem, [didSelect = std::move(didSelect)](const std::shared_ptr<F2ListItem>& item) {
        for (const auto& block : didSelect) {
            // Calling an empty std::function throws, so blocks that were not supplied are passed
            // over.
            if (block) block(item);
        }
    }));
    return table;
}

// Makes a new section whose rows act as a single choice, using updateSection() in its checkmark
// mode.
std::shared_ptr<F2TableSection> F2EVTSEventListFilterFactory::booleanXorWithTitle(std::optional<std::string> title, const Items& items,
                                                                                 const std::shared_ptr<F2ListItem>& selectedItem, ItemBlock didSelect) {
    auto section = F2TableSection::sectionWithTitle(std::move(title));
    updateSection(*section, items, selectedItem, std::move(didSelect), TableViewCellAccessoryType::Checkmark);
    return section;
}

// Appends rows and never removes existing ones, so calling it twice on the same section would list
// the items twice. Checkmark turns the rows into a single choice; with another accessory type the
// rows all carry that accessory and a tap only reports the item.
void F2EVTSEventListFilterFactory::updateSection(F2TableSection& section, const Items& items, const std::shared_ptr<F2ListItem>& selectedItem,
                                                 ItemBlock didSelect, TableViewCellAccessoryType accessoryType) {
    const bool checkMarks = accessoryType == TableViewCellAccessoryType::Checkmark;
    for (const auto& item : items) {
        if (!item) continue;
        auto cell = F2TableViewCell::create(platform::ui::TableViewCellStyle::Default);
        cell->textLabel()->setText(item->name().value_or(""));
        // Outside checkmark mode the selected item has no effect on the look. In checkmark mode a
        // row is checked when its item equals the selection, so a null selection checks nothing.
        if (!checkMarks) cell->setAccessoryType(accessoryType);
        else if (selectedItem && selectedItem->isEqual(*item)) cell->setAccessoryType(TableViewCellAccessoryType::Checkmark);
        else cell->setAccessoryType(TableViewCellAccessoryType::None);
        auto row = F2TableRow::rowWithTitle(section.title(), cell);
        // The handler copies the item and the block, as it outlives this call and the caller's
        // arguments.
        row->didSelect = [item, didSelect, checkMarks](F2TableRow& tapped) {
            // Clears the tap highlight, which needs both the table and the row's position; the
            // choice itself still goes through if either is absent.
            if (auto table = tapped.tableView(); table && tapped.indexPath) table->deselectRow(*tapped.indexPath, true);
            if (checkMarks) {
                // The other rows are cleared before this one is marked, which keeps a single
                // checkmark in the section.
                tapped.uncheckOtherRowsInSameSection();
                tapped.cell()->setAccessoryType(TableViewCellAccessoryType::Checkmark);
            }
            // Runs last because the block may pop this screen, as the one from listItems() does;
            // by then the checkmarks are already up to date.
            if (didSelect) didSelect(item);
        };
        section.addRow(row);
    }
}
