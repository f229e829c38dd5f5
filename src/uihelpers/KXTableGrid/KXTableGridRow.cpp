/*
 * Builds a row's cells and stands between them and the grid: touches reported by a cell become
 * highlights on one cell, the whole row or the heading view, and taps become a row and column for
 * the grid. `m_isHeading` decides which views most operations act on, so it has to match what is
 * on screen. Without a grid, taps are ignored and flashes are refused.
 */
#include "src/uihelpers/KXTableGrid/KXTableGridRow.h"

#include <algorithm>

#include "platform/ui/View.h"
#include "src/uihelpers/KXTableGrid/KXTableGrid.h"
#include "src/uihelpers/KXTableGrid/KXTableGridCell.h"

using namespace platform::ui;

namespace {
constexpr double kSelectCellsDuration = 0.2;
}  // namespace

std::shared_ptr<KXTableGridRow> KXTableGridRow::create(int columns, double cellPadding, double cellSpacing, double gutter) {
    // The constructor is private, so `make_shared` cannot be used here.
    std::shared_ptr<KXTableGridRow> row(new KXTableGridRow());
    // The row owns its cells and they point back weakly; a strong pointer would form a cycle and
    // keep both alive.
    std::weak_ptr<KXTableGridCellDelegate> self = row;
    for (int column = 0; column < columns; ++column) {
        auto cell = KXTableGridCell::create(cellPadding, cellSpacing, column == 0 ? gutter : 0);
        cell->setDelegate(self);
        row->m_cells.push_back(std::move(cell));
    }
    row->m_defaultHeadingCell = KXTableGridCell::create(cellPadding, cellSpacing);
    row->m_defaultHeadingCell->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    row->m_defaultHeadingCell->setDelegate(self);
    return row;
}

KXTableGridRow::~KXTableGridRow() {
    // A superview may still hold these views, so releasing the row's own pointers would not take
    // them off the screen.
    if (m_headingView) m_headingView->removeFromSuperview();
    for (const auto& cell : m_cells) cell->removeFromSuperview();
}

std::shared_ptr<KXTableGridCell> KXTableGridRow::cellAtColumn(int column) const {
    if (column < 0 || column >= static_cast<int>(m_cells.size())) return nullptr;
    return m_cells[static_cast<std::size_t>(column)];
}

// Clears `m_isHeading`, so a heading row needs `removeFromView` first; afterwards that call would
// remove the cells and leave the heading view in place.
void KXTableGridRow::prepareForReUse() {
    m_isHeading = false;
    for (const auto& cell : m_cells) cell->prepareForReUse();
}

void KXTableGridRow::removeFromView() {
    if (m_isHeading) {
        if (m_headingView) m_headingView->removeFromSuperview();
        return;
    }
    for (const auto& cell : m_cells) cell->removeFromSuperview();
}

void KXTableGridRow::deselect(bool animated) {
    auto apply = [this] {
        if (m_isHeading) {
            if (auto cell = std::dynamic_pointer_cast<KXTableGridCell>(m_headingView)) cell->highlight(false);
            return;
        }
        for (const auto& cell : m_cells) cell->highlight(false);
    };
    if (animated) {
        View::animate(0.3, apply);
    } else {
        apply();
    }
}

// Fades the flash out, unlike the cell's `removeFlash`, which ends it at once.
void KXTableGridRow::removeFlash() { removeFlashAnimated(true); }

void KXTableGridRow::removeFlashAnimated(bool animated) {
    for (const auto& cell : m_cells) cell->removeFlashAnimated(animated);
}

void KXTableGridRow::highlightCells(KXTableGridCell& cell, bool on, bool highlightRow) {
    if (!highlightRow) {
        cell.highlight(on);
    } else if (m_isHeading) {
        // A heading view that is not a table grid cell gets no highlight.
        if (auto heading = std::dynamic_pointer_cast<KXTableGridCell>(m_headingView)) heading->highlight(on);
    } else {
        for (const auto& each : m_cells) each->highlight(on);
    }
}

void KXTableGridRow::tableGridCellHighlighted(KXTableGridCell& cell, bool on, bool highlightRow) {
    // At most one highlight shows in the grid at a time.
    if (auto grid = m_grid.lock()) grid->removeHighlights();
    // The new highlight fades in rather than jumping under the finger; 0.2 s is the length of a
    // block that names no duration of its own.
    View::animate(kSelectCellsDuration, [&] { highlightCells(cell, on, highlightRow); });
}

void KXTableGridRow::tableGridCell(KXTableGridCell& cell) {
    auto grid = m_grid.lock();
    if (!grid) return;
    int column = 0;
    if (!m_isHeading) {
        // Cells do not know their column, so it is found by comparing addresses: the third cell
        // gives 2.
        auto found = std::find_if(m_cells.begin(), m_cells.end(), [&](const auto& each) { return each.get() == &cell; });
        column = static_cast<int>(found - m_cells.begin());
    }
    grid->cellSelectedAtRow(m_index, column, m_isHeading);
}

bool KXTableGridRow::shouldFlash() const {
    auto grid = m_grid.lock();
    return grid && grid->shouldFlash();
}
