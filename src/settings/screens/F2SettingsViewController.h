#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/settings/screens/Cells/F2SettingTextEntryCellDelegate.h"
#include "src/settings/screens/F2SettingsViewControllerBase.h"

namespace platform {
class Bundle;
}
class F2SettingsModalEntryViewController;
class F2SettingsStore;
class F2SettingsViewControllerDelegate;
class F2SettingTableViewCell;

// A settings screen built from a layout property list ("Title", "SettingsDescriptionPListFile",
// "Sections") over the settings description it names. Sections and rows are built once, at
// creation; hidden sections and rows (visibility settings, server preferences, rows for another
// system or device) are left out then, and rows whose "ShouldShowRowSelector" answers NO are left
// out each time the table asks. Every edit goes through `storeInSettingsStoreWithModalController`,
// which runs the setting's will-change and did-change hooks around the write.
//
// Selector names of the layout are looked up first in this screen's own table (subclasses add
// entries with the `register...` calls) and then in the delegate's; see docs/settings.md. Main
// thread only.
class F2SettingsViewController : public F2SettingsViewControllerBase, public F2SettingTextEntryCellDelegate {
public:
    using StoreBlock = std::function<void()>;
    using CellMaker = std::function<std::shared_ptr<platform::ui::TableViewCell>(
        F2SettingsViewController& screen, const platform::Value& section, const platform::Value& row)>;
    using RowAction = std::function<void(F2SettingsViewController& screen, const platform::Value& section, const platform::Value& row)>;
    using WillChange = std::function<bool(F2SettingsViewController& screen, F2SettingsModalEntryViewController* entry,
                                          const platform::Value& newValue)>;
    using DidChange = std::function<void(F2SettingsViewController& screen, F2SettingsModalEntryViewController* entry,
                                         const platform::Value& newValue)>;

    static constexpr double kTextRowPadding = 24;
    static constexpr double kTextRowFontSize = 15;

    // Reads the layout "<resourceName>.plist" of the bundle and builds the screen (`create` makes
    // and builds; subclasses call `build` after their own constructor).
    static std::shared_ptr<F2SettingsViewController> create(const std::string& resourceName, const platform::Bundle& bundle,
                                                            const std::shared_ptr<F2UserContext>& userContext);
    F2SettingsViewController(const std::shared_ptr<F2UserContext>& userContext, std::string nibName = {});
    ~F2SettingsViewController() override;
    void build(const std::string& resourceName, const platform::Bundle& bundle);

    const std::shared_ptr<F2SettingsStore>& settingsStore() const { return settingsStore_; }
    const platform::Value& sections() const { return sections_; }
    const platform::Value& settingDescriptionDictionaries() const { return descriptions_; }
    std::shared_ptr<F2SettingsViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2SettingsViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // --- Hooks for subclasses.
    virtual platform::Value doCreateCustomTypeRowDictionaryWithRowDictionary(const platform::Value& row, const platform::Value& description);
    // The base gives none (null): the section is left out.
    virtual platform::Value doCreateCustomTypeSectionDictionaryWithSectionDictionary(const platform::Value& section,
                                                                                     const platform::Value& description);
    virtual void doProccessResourceDictionary(const platform::Value& layout) { (void)layout; }
    virtual bool canChangeChoiceCellSelectionForSection(const platform::Value& section, const platform::Value& row);
    virtual platform::Value stringValueForRow(const platform::Value& row);
    // The user's server preference of that name (not device-specific); none when absent.
    virtual std::optional<std::string> serverPreferenceValue(const std::string& name) const;

    // --- Cell makers (section, row).
    std::shared_ptr<platform::ui::TableViewCell> switchCellWithSectionDictionary(const platform::Value& section, const platform::Value& row);
    std::shared_ptr<platform::ui::TableViewCell> textEntryCellWithSectionDictionary(const platform::Value& section, const platform::Value& row);
    std::shared_ptr<platform::ui::TableViewCell> textEntryModalCellWithSectionDictionary(const platform::Value& section,
                                                                                         const platform::Value& row);
    std::shared_ptr<platform::ui::TableViewCell> diclosureCellWithSectionDictionary(const platform::Value& section, const platform::Value& row);
    std::shared_ptr<platform::ui::TableViewCell> choiceCellWithSectionDictionary(const platform::Value& section, const platform::Value& row);

    // --- Row actions (section, row).
    void pushNewSettingsViewWithSectionDictionary(const platform::Value& section, const platform::Value& row);
    void didSelectChoiceCellInSectionDictionary(const platform::Value& section, const platform::Value& row);
    void selectCellInSectionDictionary(const platform::Value& section, const platform::Value& row);
    void didSelectModalTextEntryCellInSectionDictionary(const platform::Value& section, const platform::Value& row);

    // --- Storing.
    void storeInSettingsStoreValue(const platform::Value& value, const platform::Value& setting, const StoreBlock& store);
    void storeInSettingsStoreWithModalController(F2SettingsModalEntryViewController* entry, const platform::Value& value,
                                                 const platform::Value& setting, const StoreBlock& store);
    // Runs the named will-change hook; YES when nobody knows the name.
    bool callReturnSelector(const std::string& name, const platform::Value& value, F2SettingsModalEntryViewController* entry);
    void callSelector(const std::string& name, const platform::Value& value, F2SettingsModalEntryViewController* entry);

    // --- Entry screens.
    void presentSettingsModalEntryViewController(const std::shared_ptr<F2SettingsModalEntryViewController>& entry);
    void dismissSettingModalEntryViewController();

    // --- Cell callbacks.
    void valueChangedInSwitchCell(F2SettingTableViewCell& cell);
    void didStartEditing(F2SettingTextEntryCell& cell) override;
    void didEndEditing(F2SettingTextEntryCell& cell) override;

    bool shouldShowCellForRowDictionary(const platform::Value& row);
    // The built rows of the section that are shown now, in order.
    std::vector<const platform::Value*> shownRows(std::size_t section);

    // --- Table.
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<std::string> titleForFooter(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void willDisplayCell(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell,
                         const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void viewWillAppear(bool animated) override;

protected:
    void registerCellMaker(const std::string& name, CellMaker maker) { cellMakers_[name] = std::move(maker); }
    void registerRowAction(const std::string& name, RowAction action) { rowActions_[name] = std::move(action); }
    void registerWillChange(const std::string& name, WillChange hook) { willChangeHooks_[name] = std::move(hook); }
    void registerDidChange(const std::string& name, DidChange hook) { didChangeHooks_[name] = std::move(hook); }
    // A cell of the table's reuse queue under that identifier, or a new one.
    std::shared_ptr<F2SettingTableViewCell> reusableCell(const std::string& reuseIdentifier, platform::ui::TableViewCellStyle style);

private:
    void buildSections(const platform::Value& layout);
    platform::Value buildRows(const platform::Value& layoutSection);
    platform::Value choiceSection(const platform::Value& description);
    const platform::Value& descriptionFor(const platform::Value& dictionary) const;
    std::shared_ptr<platform::ui::TableViewCell> makeCell(const platform::Value& section, const platform::Value& row);
    void runRowAction(const std::string& name, const platform::Value& section, const platform::Value& row);
    void reloadTable();
    std::shared_ptr<F2SettingsViewController> self() { return sharedAs<F2SettingsViewController>(); }

    std::shared_ptr<F2SettingsStore> settingsStore_;
    platform::Value descriptions_;
    platform::Value sections_ = platform::Value::array();
    std::weak_ptr<F2SettingsViewControllerDelegate> delegate_;
    std::map<std::string, CellMaker> cellMakers_;
    std::map<std::string, RowAction> rowActions_;
    std::map<std::string, WillChange> willChangeHooks_;
    std::map<std::string, DidChange> didChangeHooks_;
};
