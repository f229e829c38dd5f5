/*
 * Supplies the widget's cells to the inherited row logic, with its own create because the base one
 * would build the base kind.
 */
#include "src/company/ui/MGMT/F2MGMTTableViewControllerWidget.h"

#include "platform/ui/TableView.h"
#include "src/company/Management/F2MGMTViewModel.h"
#include "src/company/ui/MGMT/F2MGMTTableViewCell.h"

std::shared_ptr<F2MGMTTableViewControllerWidget> F2MGMTTableViewControllerWidget::create(
    std::shared_ptr<F2MGMTViewModel> viewModel, std::shared_ptr<platform::ui::TableView> tableView, std::uint32_t tableSectionOffset) {
    auto controller = std::make_shared<F2MGMTTableViewControllerWidget>(std::move(viewModel), std::move(tableView), tableSectionOffset);
    controller->observe();
    return controller;
}

std::shared_ptr<platform::ui::TableViewCell> F2MGMTTableViewControllerWidget::makeCell(bool pad) const {
    // The phone reuses the ordinary cell class, but under the widget's reuse identifier, which
    // cellIdentifier supplies here and when the base class dequeues.
    if (!pad) return F2MGMTTableViewCell::create(cellIdentifier());
    return F2MGMTTableViewCellWidget::create(cellIdentifier());
}
