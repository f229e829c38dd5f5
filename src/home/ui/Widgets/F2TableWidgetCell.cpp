/*
 * Raises a cell's layout to 1 when it joins an F2RotatingTableView whose orientation is 1.
 * Attaching never lowers the value, so the reset in prepareForReuse is what returns a recycled
 * cell to the column layout.
 */
#include "src/home/ui/Widgets/F2TableWidgetCell.h"

#include "src/tables/F2TableView/F2RotatingTableView.h"

std::shared_ptr<F2TableWidgetCell> F2TableWidgetCell::create(platform::ui::TableViewCellStyle style, std::string reuseIdentifier) {
    return make<F2TableWidgetCell>(style, std::move(reuseIdentifier));
}

void F2TableWidgetCell::willAddToTableView(F2TableView& tableView, const IndexPath& indexPath, int sectionPosition) {
    F2TableViewCell::willAddToTableView(tableView, indexPath, sectionPosition);
    const auto* rotating = dynamic_cast<F2RotatingTableView*>(&tableView);
    if (rotating && rotating->orientation == 1) widgetLayout_ = 1;
}

void F2TableWidgetCell::prepareForReuse() {
    F2TableViewCell::prepareForReuse();
    widgetLayout_ = 0;
}
