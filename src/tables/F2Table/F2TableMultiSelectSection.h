#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "src/tables/F2Table/F2TableSection.h"

class F2ListItem;
class F2TableSectionSelectAllHeader;

// A check list over list items: any number picked, in the order picked; optionally a
// "SELECT ALL" / "CLEAR ALL" header that reads "CLEAR ALL" exactly when every row is picked.
class F2TableMultiSelectSection : public F2TableSection {
public:
    using Items = std::vector<std::shared_ptr<F2ListItem>>;
    using RowSelectBlock = std::function<void(const std::shared_ptr<F2ListItem>&)>;

    static std::shared_ptr<F2TableMultiSelectSection> sectionWithTitle(std::optional<std::string> title, Items items,
                                                                       RowSelectBlock rowSelectBlock, std::function<void()> selectAllBlock);
    explicit F2TableMultiSelectSection(std::optional<std::string> title);

    const Items& rowListItems() const { return rowListItems_; }
    // Rebuilds the rows unpicked (and reloads the table view when the section is shown).
    void setRowListItems(Items items);
    const Items& selectedItems() const { return selectedItems_; }
    void setSelectedItems(const Items& items);
    void showSelectAllWithTitle(const std::string& title, const std::string& subTitle);
    void hideSelectAll();
    void rowSelected(F2TableRow& row, const std::shared_ptr<F2ListItem>& item);
    void selectAllPressed();

    RowSelectBlock rowSelectBlock;
    std::function<void()> selectAllBlock;
    std::shared_ptr<F2TableSectionSelectAllHeader> selectAllHeader;

private:
    void updateSelectAll();

    Items rowListItems_;
    bool hasItems_ = false;
    Items selectedItems_;
};
