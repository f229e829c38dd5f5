/*
 * Supplies load-more cells, reusing one the table has kept before making another.
 */
#include "src/news/ui/HeadlineList/DataSource/F2NewsLoadMoreCell.h"

#include "platform/ui/TableView.h"

std::shared_ptr<F2NewsLoadMoreCell> F2NewsLoadMoreCell::loadingCell() {
    // Built with the same identifier that loadingCellWithTableView asks the table for; with a
    // different one, kept cells would not be found again.
    auto cell = make<F2NewsLoadMoreCell>(platform::ui::TableViewCellStyle::Default, reuseIdentifier());
    cell->setErrorText("Failed to load headlines");
    return cell;
}

std::shared_ptr<F2NewsLoadMoreCell> F2NewsLoadMoreCell::loadingCellWithTableView(platform::ui::TableView& tableView) {
    if (auto kept = std::dynamic_pointer_cast<F2NewsLoadMoreCell>(tableView.dequeueReusableCell(reuseIdentifier())))
        return kept;
    return loadingCell();
}
