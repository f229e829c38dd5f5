#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/markets/MonSv/F2MonSvOption.h"
#include "src/markets/MonSv/F2MonSvOptionDef.h"
#include "src/settings/screens/F2SettingsViewControllerBase.h"

class F2MonSvOptionDefList;
class F2MonSvSettingsDelegate;
namespace platform::ui {
class Switch;
}

// The options of a monitor-service grid: at the definition-list level one row per definition
// (a switch for a two-valued boolean, else the chosen item's name and a disclosure) and a last row
// "Restore Defaults"; at the item-list level one row per item, a checkmark on the chosen one.
// Item screens pushed from the list share its selected options, so "Done" on either applies all
// of them; "Cancel" discards them (the grid screen handed over a copy). Nothing is stored.
class F2MonSvSettingsViewController : public F2SettingsViewControllerBase {
public:
    using SelectedOptions = std::shared_ptr<std::vector<F2MonSvOption>>;

    static std::shared_ptr<F2MonSvSettingsViewController> initWithOptionDefList(
        const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<const F2MonSvOptionDefList> optionDefList,
        SelectedOptions selectedOptionValues);
    static std::shared_ptr<F2MonSvSettingsViewController> initWithOptionDef(const std::shared_ptr<F2UserContext>& userContext,
                                                                            F2MonSvOptionDef optionDef,
                                                                            SelectedOptions selectedOptionValues,
                                                                            bool canPopView = false);

    F2MonSvSettingsViewController(const std::shared_ptr<F2UserContext>& userContext,
                                  std::shared_ptr<const F2MonSvOptionDefList> optionDefList,
                                  std::optional<F2MonSvOptionDef> optionDef, SelectedOptions selectedOptionValues,
                                  bool canPopView);
    ~F2MonSvSettingsViewController() override;

    void setDelegate(std::weak_ptr<F2MonSvSettingsDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<F2MonSvSettingsDelegate> delegate() const { return delegate_.lock(); }
    const std::shared_ptr<const F2MonSvOptionDefList>& optionDefList() const { return optionDefList_; }
    const std::optional<F2MonSvOptionDef>& optionDef() const { return optionDef_; }
    const SelectedOptions& selectedOptionValues() const { return selectedOptionValues_; }
    bool isDefinitionList() const { return optionDefList_ != nullptr; }

    const F2MonSvOption* optionWithOptionID(const std::string& optionID) const;
    // Replaces the selected option of the same id; nothing when it is equal to it.
    void selectOption(const std::optional<F2MonSvOption>& option);
    void applyChanges();
    void restoreDefaults();
    void dismiss();
    // The definition's option for the item whose boolean is `on`.
    void setValue(bool on, const F2MonSvOptionDef& def);
    void switchValueChanged(platform::ui::Switch& control);
    const std::map<std::string, std::shared_ptr<platform::ui::Switch>>& switchControls() const { return m_switchControls; }
    platform::ui::Size calculatePopoverSize();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForFooter(platform::ui::TableView& tableView, std::size_t section) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    double tableRowHeight() const;
    // A definition row: the switch of a boolean definition, else the chosen item's name.
    std::shared_ptr<platform::ui::TableViewCell> definitionCell(platform::ui::TableView& tableView, const F2MonSvOptionDef& def,
                                                                const std::string& text);
    // An item row of a list definition, checkmarked when it is the chosen item.
    std::shared_ptr<platform::ui::TableViewCell> itemCell(platform::ui::TableView& tableView, const F2MonSvOptionDef& def,
                                                          std::size_t item, bool& checked);

    std::weak_ptr<platform::ui::TableViewCell> m_currentlySelectedCell;
    bool m_canPopView = false;
    bool m_reloadRows = false;
    std::map<std::string, std::shared_ptr<platform::ui::Switch>> m_switchControls;

private:
    std::shared_ptr<const F2MonSvOptionDefList> optionDefList_;
    std::optional<F2MonSvOptionDef> optionDef_;
    SelectedOptions selectedOptionValues_;
    std::weak_ptr<F2MonSvSettingsDelegate> delegate_;
};
