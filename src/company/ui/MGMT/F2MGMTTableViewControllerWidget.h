#pragma once

#include <cstdint>
#include <memory>

#include "src/company/ui/MGMT/F2MGMTTableViewController.h"

// The management table controller of the home widget: the same rows, in the widget's cells
// ("F2MGMTWidgetCell"; on the pad the taller widget cell).
class F2MGMTTableViewControllerWidget : public F2MGMTTableViewController {
public:
    static constexpr const char* kWidgetCellIdentifier = "F2MGMTWidgetCell";

    static std::shared_ptr<F2MGMTTableViewControllerWidget> create(std::shared_ptr<F2MGMTViewModel> viewModel,
                                                                   std::shared_ptr<platform::ui::TableView> tableView,
                                                                   std::uint32_t tableSectionOffset);
    using F2MGMTTableViewController::F2MGMTTableViewController;

protected:
    const char* cellIdentifier() const override { return kWidgetCellIdentifier; }
    std::shared_ptr<platform::ui::TableViewCell> makeCell(bool pad) const override;
};
