#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"

namespace platform::ui {
class TableViewCell;
}
class F2SettingsModalEntryViewController;
class F2SettingsViewController;
class F2TableView;

// What a settings screen's opener supplies for the selector names of a layout that the screen
// itself does not know: per name, the function to run. A name missing from its table counts as
// "does not respond". Held weakly by the screen.
class F2SettingsViewControllerDelegate {
public:
    using CellMaker = std::function<std::shared_ptr<platform::ui::TableViewCell>(
        F2SettingsViewController& screen, F2TableView& tableView, const platform::Value& section, const platform::Value& row)>;
    using RowAction = std::function<void(F2SettingsViewController& screen, F2TableView& tableView, const platform::Value& section,
                                         const platform::Value& row)>;
    using RowPredicate = std::function<bool()>;
    // The entry screen is null when the change comes from the table itself.
    using WillChange = std::function<bool(F2SettingsViewController& screen, F2SettingsModalEntryViewController* entry,
                                          const platform::Value& newValue)>;
    using DidChange = std::function<void(F2SettingsViewController& screen, F2SettingsModalEntryViewController* entry,
                                         const platform::Value& newValue)>;

    struct Selectors {
        std::map<std::string, CellMaker> cellMakers;              // "CellFactorySelectorName"
        std::map<std::string, RowAction> rowActions;              // "DidSelectRowSelector"
        std::map<std::string, RowPredicate> rowPredicates;        // "ShouldShowRowSelector"
        std::map<std::string, WillChange> willChangeHooks;        // "SettingWillChangeSelector"
        std::map<std::string, DidChange> didChangeHooks;          // "SettingDidChangeSelector"
    };

    virtual ~F2SettingsViewControllerDelegate() = default;
    virtual const Selectors& settingsSelectors() const = 0;
};
