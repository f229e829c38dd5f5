#pragma once

#include <memory>
#include <optional>
#include <vector>

class F2ListItem;
class F2TableRow;
class F2TableSection;
namespace platform::ui {
class TableView;
}

// What the choice sections share: finding items by code, making an item's row, reloading a shown
// section's table view.
namespace f2tables {
std::optional<std::size_t> indexOfItem(const std::vector<std::shared_ptr<F2ListItem>>& items, const F2ListItem& item);
// The row showing the item: its place among the list's items that have a row (null entries
// have none), so that a list with gaps still checks the right row.
std::optional<std::size_t> rowIndexOfItem(const std::vector<std::shared_ptr<F2ListItem>>& items, const F2ListItem& item);
std::shared_ptr<F2TableRow> makeChoiceRow(const F2ListItem& item);
void setChecked(F2TableRow& row, bool checked);
// Deselects the tapped row in the table view showing the section.
void deselectTappedRow(F2TableRow& row);
// Reloads the table view when the section is part of a shown table.
void reloadIfShown(F2TableSection& section);
}  // namespace f2tables
