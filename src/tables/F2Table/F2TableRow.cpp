/*
 * Creates rows around a prepared cell and finds their surroundings through parent links. A row
 * knows only its section, weakly, and the section knows its table; the table view, view controller
 * and user context are all reached along that path. Each lookup gives null when the row is not in
 * a section or the section is not in a table.
 */
#include "src/tables/F2Table/F2TableRow.h"

#include "platform/ui/Label.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

std::shared_ptr<F2TableRow> F2TableRow::rowWithTitle(std::optional<std::string> title, std::shared_ptr<F2TableViewCell> cell) {
    return std::make_shared<F2TableRow>(std::move(title), std::move(cell));
}

std::shared_ptr<F2TableRow> F2TableRow::rowWithCell(std::shared_ptr<F2TableViewCell> cell) {
    std::optional<std::string> title;
    // The text is read before the cell is moved into the row; a cell without a text label leaves
    // the title unset.
    if (cell && cell->hasTextLabel()) title = cell->textLabel()->text();
    return rowWithTitle(std::move(title), std::move(cell));
}

std::shared_ptr<F2TableRow> F2TableRow::rowWithCell(std::shared_ptr<F2TableViewCell> cell, double height) {
    auto row = rowWithCell(std::move(cell));
    // Set after construction, so the given height replaces the cell's own, and even 0 is kept.
    row->cellHeight = height;
    return row;
}

F2TableRow::F2TableRow(std::optional<std::string> title, std::shared_ptr<F2TableViewCell> cell)
    : F2TableNode(std::move(title)), cell_(std::move(cell)) {
    // The parameter has been moved from by now, so the member is used. The height is read only
    // once: a frame height of 60 gives 60, while 0 or no cell gives 44.
    double height = cell_ ? cell_->frame().height() : 0;
    cellHeight = height == 0 ? kDefaultHeight : height;
}

std::shared_ptr<F2Table> F2TableRow::parentTable() const {
    auto section = parentSection();
    return section ? section->parentTable() : nullptr;
}

std::shared_ptr<platform::ui::TableView> F2TableRow::tableView() const {
    auto table = parentTable();
    return table ? table->tableView() : nullptr;
}

std::shared_ptr<platform::ui::ViewController> F2TableRow::viewController() const {
    auto table = parentTable();
    return table ? table->viewController() : nullptr;
}

std::shared_ptr<F2UserContext> F2TableRow::userContext() const {
    auto table = parentTable();
    return table ? table->userContext() : nullptr;
}

// Leaves this row's own accessory as it is, so the caller sets its checkmark separately. Without a
// section nothing happens.
void F2TableRow::uncheckOtherRowsInSameSection() {
    auto section = parentSection();
    if (!section) return;
    for (const auto& row : *section) {
        if (row.get() != this && row->cell()) row->cell()->setAccessoryType(platform::ui::TableViewCellAccessoryType::None);
    }
}
