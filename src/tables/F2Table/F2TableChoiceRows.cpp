/*
 * Matches list items by `isEqual` and turns them into table rows with a checkmark accessory.
 * Positions come in two kinds, in the item list and among the rows built from it, and they differ
 * once the list holds null entries. The view helpers go from row or section up to the table view
 * and do nothing when a link is missing.
 */
#include "src/tables/F2Table/F2TableChoiceRows.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/core/ListItem/F2ListItem.h"

namespace f2tables {

std::optional<std::size_t> indexOfItem(const std::vector<std::shared_ptr<F2ListItem>>& items, const F2ListItem& item) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] && items[i]->isEqual(item)) return i;
    }
    return std::nullopt;
}

// For the list A, null, B, looking up B gives row 1 here, while `indexOfItem` gives 2.
std::optional<std::size_t> rowIndexOfItem(const std::vector<std::shared_ptr<F2ListItem>>& items, const F2ListItem& item) {
    std::size_t row = 0;
    for (const auto& candidate : items) {
        if (!candidate) continue;
        if (candidate->isEqual(item)) return row;
        ++row;
    }
    return std::nullopt;
}

std::shared_ptr<F2TableRow> makeChoiceRow(const F2ListItem& item) {
    auto cell = F2TableViewCell::create(platform::ui::TableViewCellStyle::Value1);
    // An unnamed item shows an empty label, while the row's own title stays unset.
    cell->textLabel()->setText(item.name().value_or(std::string()));
    return F2TableRow::rowWithTitle(item.name(), cell);
}

void setChecked(F2TableRow& row, bool checked) {
    if (row.cell()) {
        row.cell()->setAccessoryType(checked ? platform::ui::TableViewCellAccessoryType::Checkmark
                                             : platform::ui::TableViewCellAccessoryType::None);
    }
}

void deselectTappedRow(F2TableRow& row) {
    auto view = row.tableView();
    // Without a stored index path there is no position to deselect, so the call does nothing.
    if (view && row.indexPath) view->deselectRow(*row.indexPath, false);
}

void reloadIfShown(F2TableSection& section) {
    auto table = section.parentTable();
    auto view = table ? table->tableView() : nullptr;
    // The parent link alone is not enough: `indexInTable` also requires the table to list this
    // section.
    if (view && section.indexInTable()) view->reloadData();
}

}  // namespace f2tables
