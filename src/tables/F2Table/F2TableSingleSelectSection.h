#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "src/tables/F2Table/F2TableSection.h"

class F2ListItem;

// A radio list over list items: one row each (null items get none), the picked one checked. A new
// section picks its first item; `setSelectedItem` moves the pick. A tap reports the item, also
// when it was already picked. Items are the same when their codes are.
class F2TableSingleSelectSection : public F2TableSection {
public:
    using Items = std::vector<std::shared_ptr<F2ListItem>>;
    using RowSelectBlock = std::function<void(const std::shared_ptr<F2ListItem>&)>;

    static std::shared_ptr<F2TableSingleSelectSection> sectionWithTitle(std::optional<std::string> title, Items items,
                                                                        RowSelectBlock rowSelectBlock);
    explicit F2TableSingleSelectSection(std::optional<std::string> title);

    const Items& rowListItems() const { return rowListItems_; }
    // Rebuilds the rows (and reloads the table view when the section is shown).
    void setRowListItems(Items items);
    const std::shared_ptr<F2ListItem>& selectedItem() const { return selectedItem_; }
    void setSelectedItem(const std::shared_ptr<F2ListItem>& item);
    void rowSelected(F2TableRow& row, const std::shared_ptr<F2ListItem>& item, std::size_t index);

    RowSelectBlock rowSelectBlock;
    std::size_t selectedIdx = 0;

private:
    Items rowListItems_;
    bool hasItems_ = false;
    std::shared_ptr<F2ListItem> selectedItem_;
};
