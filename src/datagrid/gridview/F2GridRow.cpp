/*
 * Holds a row's cells through the base frame and points each cell back at the row, which is the
 * link that removal checks and clears.
 */
#include "src/datagrid/gridview/F2GridRow.h"

#include <cstdio>

#include "src/datagrid/gridview/F2GridViewCell.h"

void F2GridRow::addCell(const std::shared_ptr<F2GridViewCell>& cell) {
    if (!cell) return;
    F2GridFrame::addCell(cell);
    cell->setRow(this);
}

bool F2GridRow::isLinkedTo(const F2GridViewCell& cell) const { return cell.row() == this; }

void F2GridRow::unlink(F2GridViewCell& cell) { cell.setRow(nullptr); }

std::string F2GridRow::accessibilityIdentifier() const {
    std::string identifier = F2GridFrame::accessibilityIdentifier();
    return identifier.empty() ? std::string("Row") : "Row: " + identifier;
}

std::string F2GridRow::description() const {
    char buffer[160];
    // snprintf cuts the text to the buffer and ends it, so very large coordinates can't overrun
    // it.
    std::snprintf(buffer, sizeof buffer, "(Row %d) w:%f h:%f x:%f y:%f", static_cast<int>(number()), width(), height(),
                  left(), top());
    return buffer;
}
