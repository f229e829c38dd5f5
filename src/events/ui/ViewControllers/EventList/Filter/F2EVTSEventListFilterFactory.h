#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"

class F2EVTSEventListParameters;
class F2ListItem;
class F2Table;
class F2TableRow;
class F2TableSection;

// The filter screen's tables: "Filters" with an "Event Types" and a "Date Range" row, each opening
// a checkmark list of its choices. A choice is written into the parameters at once (the list
// screen hands its editable copy, so nothing changes what is shown before Apply).
class F2EVTSEventListFilterFactory {
public:
    F2EVTSEventListFilterFactory() = delete;

    using Items = std::vector<std::shared_ptr<F2ListItem>>;  // null elements get no row
    using ItemBlock = std::function<void(const std::shared_ptr<F2ListItem>& item)>;

    static std::shared_ptr<F2Table> tableForEVTSWithParameters(const std::shared_ptr<F2EVTSEventListParameters>& parameters);
    // A row showing the current choice that pushes the choice list.
    static std::shared_ptr<F2TableRow> listItems(Items items, const std::string& title, std::shared_ptr<F2ListItem> selectedListItem,
                                                 ItemBlock didSelect);
    static std::shared_ptr<F2Table> tableWithTitle(const std::string& title, const Items& items,
                                                   const std::shared_ptr<F2ListItem>& selectedListItem, std::vector<ItemBlock> didSelect);
    static std::shared_ptr<F2TableSection> booleanXorWithTitle(std::optional<std::string> title, const Items& items,
                                                               const std::shared_ptr<F2ListItem>& selectedItem, ItemBlock didSelect);
    static void updateSection(F2TableSection& section, const Items& items, const std::shared_ptr<F2ListItem>& selectedItem,
                              ItemBlock didSelect, platform::ui::TableViewCellAccessoryType accessoryType);
};
