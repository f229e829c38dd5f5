#pragma once

#include <memory>
#include <vector>

#include "src/uihelpers/KXTableGrid/KXTableGridCellDelegate.h"

namespace platform::ui {
class View;
}

class KXTableGrid;

// One row of the table grid: a plain object that owns one cell per column, or, as a heading
// row, shows one full-width heading view instead of its cells. It removes its views from the
// grid when it is destroyed. Made with `create`. Main thread only.
class KXTableGridRow : public KXTableGridCellDelegate, public std::enable_shared_from_this<KXTableGridRow> {
public:
    static std::shared_ptr<KXTableGridRow> create(int columns, double cellPadding, double cellSpacing, double gutter = 0);
    ~KXTableGridRow() override;

    // The cell at a position; null beyond the cells.
    std::shared_ptr<KXTableGridCell> cellAtColumn(int column) const;
    const std::vector<std::shared_ptr<KXTableGridCell>>& cells() const { return m_cells; }
    void prepareForReUse();
    void removeFromView();
    void deselect(bool animated);
    void removeFlash();
    void removeFlashAnimated(bool animated);

    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    std::shared_ptr<KXTableGrid> grid() const { return m_grid.lock(); }
    void setGrid(std::weak_ptr<KXTableGrid> grid) { m_grid = std::move(grid); }
    bool isHeading() const { return m_isHeading; }
    void setIsHeading(bool heading) { m_isHeading = heading; }
    const std::shared_ptr<platform::ui::View>& headingView() const { return m_headingView; }
    void setHeadingView(std::shared_ptr<platform::ui::View> view) { m_headingView = std::move(view); }
    const std::shared_ptr<KXTableGridCell>& defaultHeadingCell() const { return m_defaultHeadingCell; }

    void tableGridCellHighlighted(KXTableGridCell& cell, bool on, bool highlightRow) override;
    void tableGridCell(KXTableGridCell& cell) override;
    bool shouldFlash() const override;

private:
    KXTableGridRow() = default;
    void highlightCells(KXTableGridCell& cell, bool on, bool highlightRow);

    bool m_isHeading = false;
    std::vector<std::shared_ptr<KXTableGridCell>> m_cells;
    std::shared_ptr<platform::ui::View> m_headingView;
    std::shared_ptr<KXTableGridCell> m_defaultHeadingCell;
    int m_index = 0;
    std::weak_ptr<KXTableGrid> m_grid;
};
