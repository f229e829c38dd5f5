/*
 * Keeps a list of items, one row for each non-null item, and the items picked so far. Taps come in
 * through each row's `didSelect` and presses on the header through `touchUpInside`; both change
 * the checkmarks and the selection first and then run the caller's block. Setting the list or the
 * selection from code runs neither block. Replacing the list clears the selection, so the list
 * must be set before the selection.
 */
#include "src/tables/F2Table/F2TableMultiSelectSection.h"

#include <algorithm>
#include <cctype>

#include "platform/text/Strings.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableChoiceRows.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2TableView/F2TableSectionSelectAllHeader.h"
#include "src/theme/core/ListItem/F2ListItem.h"

std::shared_ptr<F2TableMultiSelectSection> F2TableMultiSelectSection::sectionWithTitle(std::optional<std::string> title, Items items,
                                                                                      RowSelectBlock rowSelectBlock,
                                                                                      std::function<void()> selectAllBlock) {
    // The section must already be owned by a shared pointer when the items are set, because
    // `setRowListItems` calls `shared_from_this`. That is why the constructor takes no items.
    auto section = std::make_shared<F2TableMultiSelectSection>(std::move(title));
    section->setRowListItems(std::move(items));
    section->rowSelectBlock = std::move(rowSelectBlock);
    section->selectAllBlock = std::move(selectAllBlock);
    return section;
}

F2TableMultiSelectSection::F2TableMultiSelectSection(std::optional<std::string> title) : F2TableSection(std::move(title)) {}

void F2TableMultiSelectSection::updateSelectAll() {
    // The flag is true while picking all is still on offer: with 3 items it is true at 2 picked
    // and false at 3.
    if (selectAllHeader) selectAllHeader->setSelectAll(selectedItems_.size() != rowListItems_.size());
}

void F2TableMultiSelectSection::setRowListItems(Items items) {
    // This compares pointers, not `isEqual`, so equal items in new objects still rebuild the rows.
    // `hasItems_` lets the first call through even with an empty list.
    if (hasItems_ && items == rowListItems_) return;
    removeAllRows();
    rowListItems_ = std::move(items);
    hasItems_ = true;
    selectedItems_.clear();
    // The section owns its rows and they own these blocks, so a strong pointer here would form a
    // cycle and keep the section alive.
    std::weak_ptr<F2TableMultiSelectSection> weak = std::static_pointer_cast<F2TableMultiSelectSection>(shared_from_this());
    for (const auto& item : rowListItems_) {
        if (!item) continue;
        auto row = f2tables::makeChoiceRow(*item);
        f2tables::setChecked(*row, false);
        row->didSelect = [weak, item](F2TableRow& tapped) {
            if (auto section = weak.lock()) section->rowSelected(tapped, item);
        };
        addRow(row);
    }
    updateSelectAll();
    // A shown section must not leave the table view with the old row count.
    f2tables::reloadIfShown(*this);
}

void F2TableMultiSelectSection::setSelectedItems(const Items& items) {
    // Order matters in this comparison, and a null entry matches only another null.
    auto same = [](const Items& a, const Items& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i] && (!a[i] || !b[i] || !a[i]->isEqual(*b[i]))) return false;
        }
        return true;
    };
    if (same(items, selectedItems_)) return;
    for (const auto& row : rows_) f2tables::setChecked(*row, false);
    for (const auto& item : items) {
        if (!item) continue;
        // The row index is needed here, not the list index: for the list A, null, B, picking B
        // checks row 1.
        auto index = f2tables::rowIndexOfItem(rowListItems_, *item);
        if (!index) continue;
        if (auto row = rowAtIndex(*index)) f2tables::setChecked(*row, true);
    }
    // The selection is stored as given, including items that have no row to check.
    selectedItems_ = items;
    updateSelectAll();
}

void F2TableMultiSelectSection::showSelectAllWithTitle(const std::string& title, const std::string& subTitle) {
    // The header is made once and reused by later calls, which only replace its texts and block.
    // Its width comes from the shown table view, or is 320 when there is none.
    if (!selectAllHeader) {
        auto table = parentTable();
        auto view = table ? table->tableView() : nullptr;
        selectAllHeader = F2TableSectionSelectAllHeader::create({0, 0, view ? view->bounds().width() : 320, 44});
    }
    selectAllHeader->titleLabel()->setText(platform::text::toUpper(title));
    selectAllHeader->subTitleLabel()->setText(subTitle);
    std::weak_ptr<F2TableMultiSelectSection> weak = std::static_pointer_cast<F2TableMultiSelectSection>(shared_from_this());
    selectAllHeader->touchUpInside = [weak] {
        if (auto section = weak.lock()) section->selectAllPressed();
    };
    headerView = selectAllHeader;
}

// Only `headerView` is dropped. `selectAllHeader` stays, so its state keeps being updated and it
// can be shown again.
void F2TableMultiSelectSection::hideSelectAll() { headerView.reset(); }

// Toggles the item, which must not be null. After picking A, B, C, a tap on B leaves A, C, and
// another tap gives A, C, B.
void F2TableMultiSelectSection::rowSelected(F2TableRow& row, const std::shared_ptr<F2ListItem>& item) {
    f2tables::deselectTappedRow(row);
    auto index = f2tables::indexOfItem(selectedItems_, *item);
    if (index) {
        selectedItems_.erase(selectedItems_.begin() + static_cast<std::ptrdiff_t>(*index));
        f2tables::setChecked(row, false);
    } else {
        selectedItems_.push_back(item);
        f2tables::setChecked(row, true);
    }
    updateSelectAll();
    // Runs last, so the block sees the new selection in `selectedItems`.
    if (rowSelectBlock) rowSelectBlock(item);
}

void F2TableMultiSelectSection::selectAllPressed() {
    // Without a header the press counts as picking everything.
    bool all = selectAllHeader ? selectAllHeader->selectAll() : true;
    for (const auto& row : rows_) f2tables::setChecked(*row, all);
    if (all) {
        // The selection takes the list's order here, replacing the order of picking.
        // `rowSelectBlock` does not run for the rows; `selectAllBlock` runs once.
        selectedItems_ = rowListItems_;
    } else {
        selectedItems_.clear();
    }
    if (selectAllBlock) selectAllBlock();
}
