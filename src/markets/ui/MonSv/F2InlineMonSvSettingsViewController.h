#pragma once

#include "src/markets/ui/MonSv/F2MonSvSettingsViewController.h"

// Every option in one table: a list definition that is no switch shows its items (a checkmark on
// the chosen one, kept per section); any other definition takes one row (a switch, or the chosen
// item's name), labelled with its description when it has one. "Done" and "Cancel"; no
// "Restore Defaults". A tap beside a switch changes nothing: the switch alone sets its option.
class F2InlineMonSvSettingsViewController : public F2MonSvSettingsViewController {
public:
    static std::shared_ptr<F2InlineMonSvSettingsViewController> initWithOptionDefList(
        const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<const F2MonSvOptionDefList> optionDefList,
        SelectedOptions selectedOptionValues);
    using F2MonSvSettingsViewController::F2MonSvSettingsViewController;

    static bool shouldExpandOptionDef(const F2MonSvOptionDef& def);
    platform::ui::Size contentSizeForViewInPopover();

    void viewDidLoad() override;
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
};
