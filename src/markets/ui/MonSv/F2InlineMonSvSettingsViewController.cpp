/*
 * Lays all option definitions out in one table, one section per definition, and sizes the popover
 * to fit them. shouldExpandOptionDef decides whether a section lists its items or takes one row,
 * and the row count, the cells, the taps and the size all ask it, so they agree. A tap on an item
 * goes to the base class through selectOption, and the table is then drawn again.
 */
#include "src/markets/ui/MonSv/F2InlineMonSvSettingsViewController.h"

#include <cmath>

#include "platform/ui/Label.h"
#include "src/markets/MonSv/F2MonSvOptionDefList.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace ui = platform::ui;

std::shared_ptr<F2InlineMonSvSettingsViewController> F2InlineMonSvSettingsViewController::initWithOptionDefList(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<const F2MonSvOptionDefList> optionDefList,
    SelectedOptions selectedOptionValues) {
    auto screen = std::make_shared<F2InlineMonSvSettingsViewController>(userContext, std::move(optionDefList), std::nullopt,
                                                                        std::move(selectedOptionValues), false);
    // Set before the screen is shown, so that a popover can take its size from it; viewDidLoad
    // sets it again once the base class has loaded its view.
    screen->setPreferredContentSize(screen->contentSizeForViewInPopover());
    return screen;
}

// A switch is left out even when it has a list, because its one row is enough to show its state.
bool F2InlineMonSvSettingsViewController::shouldExpandOptionDef(const F2MonSvOptionDef& def) {
    return def.list() != nullptr && !F2MonSvOptionDef::isBooleanSwitchOptionDef(def);
}

ui::Size F2InlineMonSvSettingsViewController::contentSizeForViewInPopover() {
    if (!optionDefList()) return {320, 0};
    std::size_t rows = 0;
    // Counts rows by the same rule as numberOfRows, and the 2 per section is the height
    // heightForHeader gives; they have to change together. With a row height of 44, a list of 3
    // items and one switch make 4 rows in 2 sections: 44 * 4 + 2 * 2 = 180.
    for (const auto& def : optionDefList()->list) rows += shouldExpandOptionDef(def) ? def.list()->items.size() : 1;
    return ui::Size{320, tableRowHeight() * static_cast<double>(rows) + 2.0 * static_cast<double>(optionDefList()->list.size())};
}

void F2InlineMonSvSettingsViewController::viewDidLoad() {
    F2MonSvSettingsViewController::viewDidLoad();
    setPreferredContentSize(contentSizeForViewInPopover());
}

std::size_t F2InlineMonSvSettingsViewController::numberOfSections(ui::TableView&) {
    return optionDefList() ? optionDefList()->list.size() : 0;
}

std::size_t F2InlineMonSvSettingsViewController::numberOfRows(ui::TableView&, std::size_t section) {
    if (!optionDefList() || section >= optionDefList()->list.size()) return 0;
    const F2MonSvOptionDef& def = optionDefList()->list[section];
    return shouldExpandOptionDef(def) ? def.list()->items.size() : 1;
}

std::shared_ptr<ui::TableViewCell> F2InlineMonSvSettingsViewController::cellForRow(ui::TableView& tableView,
                                                                                 const ui::IndexPath& indexPath) {
    // The definition list is not tested here: without one numberOfSections gives 0, so the table
    // has no cell to ask for.
    const F2MonSvOptionDef& def = optionDefList()->list.at(indexPath.section());
    if (shouldExpandOptionDef(def)) {
        bool checked = false;
        return itemCell(tableView, def, indexPath.row(), checked);
    }
    return definitionCell(tableView, def, def.description.empty() ? def.name : def.description);
}

std::optional<double> F2InlineMonSvSettingsViewController::heightForRow(ui::TableView& tableView, const ui::IndexPath&) {
    return tableView.rowHeight();
}

std::optional<double> F2InlineMonSvSettingsViewController::heightForHeader(ui::TableView&, std::size_t) { return 2; }

void F2InlineMonSvSettingsViewController::didSelect(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    // Done before the tests, so the row does not stay highlighted when the tap turns out to change
    // nothing.
    tableView.deselectRow(indexPath, true);
    if (!optionDefList() || indexPath.section() >= optionDefList()->list.size()) return;
    const F2MonSvOptionDef& def = optionDefList()->list[indexPath.section()];
    if (!shouldExpandOptionDef(def)) return;
    const auto& items = def.list()->items;
    if (indexPath.row() >= items.size()) return;
    selectOption(def.optionWithItem(items[indexPath.row()]));
    // The checkmark moves from one row to another, so the row that had it must be drawn again as
    // well as the one tapped.
    tableView.reloadData();
}
