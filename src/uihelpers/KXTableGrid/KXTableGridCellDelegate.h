#pragma once

class KXTableGridCell;

// What a table grid cell reports to its row.
class KXTableGridCellDelegate {
public:
    virtual ~KXTableGridCellDelegate() = default;
    virtual void tableGridCellHighlighted(KXTableGridCell& cell, bool on, bool highlightRow) = 0;
    // The cell was tapped.
    virtual void tableGridCell(KXTableGridCell& cell) = 0;
    // Whether cells may flash now.
    virtual bool shouldFlash() const = 0;
};
