#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/ui/TableViewCell.h"

class F2DatePicker;
class F2ListItem;
class F2NewsSearchParameters;
class F2Table;
class F2TableRow;
class F2TableSection;
class F2TableViewCell;
namespace platform::ui {
class BarButtonItem;
}

// The news search's filter screens as table models: the news-search (NSE) and research-search
// (RSE) filter tables over a working copy of the search parameters (edited in place; every change
// enables the caller's Apply button), and the row kinds they are made of. A list item key ("relevance",
// "minimumPages", "rating", "action", "sort") reads and writes its field through one fixed table
// of accessors. Main thread.
class F2NewsSearchFilterFactory {
public:
    using Items = std::vector<std::shared_ptr<F2ListItem>>;
    using ItemBlock = std::function<void(const std::shared_ptr<F2ListItem>& item)>;

    F2NewsSearchFilterFactory() = delete;

    static std::shared_ptr<F2Table> tableForNSEWithParameters(const std::shared_ptr<F2NewsSearchParameters>& parameters,
                                                              const std::shared_ptr<platform::ui::BarButtonItem>& applyButton);
    static std::shared_ptr<F2Table> tableForRSEWithParameters(const std::shared_ptr<F2NewsSearchParameters>& parameters,
                                                              const std::shared_ptr<platform::ui::BarButtonItem>& applyButton);
    // Whether a research search carries any filter beyond the default (primary research only).
    static bool hasFilterForRSEWithParameters(const F2NewsSearchParameters& parameters);

    // The item under a key, and setting it; false for a key that is not in the table.
    static std::shared_ptr<F2ListItem> listItemForKey(const F2NewsSearchParameters& parameters, const std::string& key);
    static bool setListItemForKey(F2NewsSearchParameters& parameters, const std::string& key, std::shared_ptr<F2ListItem> item);

    // A row showing the chosen item's name (else the default name) that opens the single choice.
    static std::shared_ptr<F2TableRow> listItems(Items items, const std::string& title, const std::string& selectedListItemKey,
                                                 std::optional<std::string> defaultSelectedItemName,
                                                 const std::shared_ptr<F2NewsSearchParameters>& model, ItemBlock didSelect);
    // A table of one check-mark section; a choice writes the key, then runs every block in order.
    static std::shared_ptr<F2Table> tableWithTitle(const std::string& title, const Items& items, const std::string& selectedListItemKey,
                                                   const std::shared_ptr<F2NewsSearchParameters>& model, std::vector<ItemBlock> didSelect);
    static std::shared_ptr<F2TableSection> booleanXorWithTitle(std::optional<std::string> title, const Items& items,
                                                               const std::shared_ptr<F2ListItem>& selectedItem, ItemBlock didSelect);
    static void updateSection(F2TableSection& section, const Items& items, const std::shared_ptr<F2ListItem>& selectedItem,
                              ItemBlock didSelect,
                              platform::ui::TableViewCellAccessoryType accessoryType = platform::ui::TableViewCellAccessoryType::Checkmark);
    static std::shared_ptr<F2TableRow> booleanWithTitle(const std::string& title, bool value, std::function<void(bool)> onChange);
    // The date ("Today" when none or today) over an inline picker that the row's taps open and close.
    static std::shared_ptr<F2TableRow> dateRowWithTitle(const std::string& title, std::optional<platform::Date> date,
                                                        std::function<void(platform::Date)> onChange,
                                                        const std::shared_ptr<platform::ui::BarButtonItem>& applyButton);
    static void configureDatePicker(F2DatePicker& picker, const std::shared_ptr<F2TableViewCell>& displayCell, platform::Date date,
                                    std::function<void(platform::Date)> onChange);
    static std::shared_ptr<F2TableRow> createDatePickerRowForDisplayCell(const std::shared_ptr<F2TableViewCell>& displayCell,
                                                                         platform::Date date, std::function<void(platform::Date)> onChange);
    // The long date of the current locale, no time.
    static std::string stringForDate(platform::Date date);
};
