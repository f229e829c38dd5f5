#include "src/tables/F2Table/F2TableSingleSelectSection.h"

#include "src/tables/F2Table/F2TableChoiceRows.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/theme/core/ListItem/F2ListItem.h"

std::shared_ptr<F2TableSingleSelectSection> F2TableSingleSelectSection::sectionWithTitle(std::optional<std::string> title, Items items,
                                                                                        RowSelectBlock rowSelectBlock) {
    auto section = std::make_shared<F2TableSingleSelectSection>(std::move(title));
    section->setRowListItems(std::move(items));
    section->rowSelectBlock = std::move(rowSelectBlock);
    return section;
}

F2TableSingleSelectSection::F2TableSingleSelectSection(std::optional<std::string> title) : F2TableSection(std::move(title)) {}

void F2TableSingleSelectSection::setRowListItems(Items items) {
    if (hasItems_ && items == rowListItems_) return;
    removeAllRows();
    rowListItems_ = std::move(items);
    hasItems_ = true;
    selectedIdx = 0;
    selectedItem_.reset();
    std::weak_ptr<F2TableSingleSelectSection> weak = std::static_pointer_cast<F2TableSingleSelectSection>(shared_from_this());
    std::size_t k = 0;
    for (const auto& item : rowListItems_) {
        if (!item) continue;
        auto row = f2tables::makeChoiceRow(*item);
        bool picked = k == selectedIdx;
        f2tables::setChecked(*row, picked);
        if (picked) selectedItem_ = item;
        row->didSelect = [weak, item, k](F2TableRow& tapped) {
            if (auto section = weak.lock()) section->rowSelected(tapped, item, k);
        };
        addRow(row);
        ++k;
    }
    // A shown section must not leave the table view with the old row count.
    f2tables::reloadIfShown(*this);
}

void F2TableSingleSelectSection::setSelectedItem(const std::shared_ptr<F2ListItem>& item) {
    if (!item) return;
    if (selectedItem_ && selectedItem_->isEqual(*item)) return;
    auto index = f2tables::rowIndexOfItem(rowListItems_, *item);
    if (!index) return;
    if (auto old = rowAtIndex(selectedIdx)) f2tables::setChecked(*old, false);
    if (auto row = rowAtIndex(*index)) f2tables::setChecked(*row, true);
    selectedIdx = *index;
    selectedItem_ = item;
}

void F2TableSingleSelectSection::rowSelected(F2TableRow& row, const std::shared_ptr<F2ListItem>& item, std::size_t index) {
    (void)index;
    f2tables::deselectTappedRow(row);
    setSelectedItem(item);
    if (rowSelectBlock) rowSelectBlock(item);
}
