/*
 * Ties a cell to its column from both ends: the base frame holds the cell, and the cell's column
 * pointer, set right after, is what removal later compares and clears.
 */
#include "src/datagrid/gridview/F2GridColumn.h"

#include "src/datagrid/gridview/F2GridViewCell.h"

void F2GridColumn::addCell(const std::shared_ptr<F2GridViewCell>& cell) {
    if (!cell) return;
    F2GridFrame::addCell(cell);
    cell->setColumn(this);
}

bool F2GridColumn::isLinkedTo(const F2GridViewCell& cell) const { return cell.column() == this; }

void F2GridColumn::unlink(F2GridViewCell& cell) { cell.setColumn(nullptr); }

std::string F2GridColumn::accessibilityIdentifier() const {
    std::string identifier = F2GridFrame::accessibilityIdentifier();
    return identifier.empty() ? std::string("Column") : "Column: " + identifier;
}

std::string F2GridColumn::description() const { return "(Col " + std::to_string(static_cast<int>(number())) + ")"; }
