/*
 * Rebuilds the header strip on a grid reload and moves its leading cells on a scroll. A reload
 * first sends the placed cells to the reuse pool, then asks the data source for rows, widths and
 * cells; a pooled cell that the source hands back leaves the pool only when it is placed. The flat
 * cell list and the per-row lists hold the same cells and are cleared and filled together: lookups
 * read the flat one, scrolling the per-row one. The strip takes its width from the grid's content
 * before the layout and its height from the summed row heights after it.
 */
#include "src/datagrid/tablegrid/F2TableGridHeaderView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Label.h"
#include "src/datagrid/gridview/F2GridUI.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewDataSource.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderCell.h"
#include "src/uihelpers/Accessibility/F2AccessibilityUtil.h"

using namespace platform::ui;

std::shared_ptr<F2TableGridHeaderView> F2TableGridHeaderView::create(const Rect& frame) {
    return std::make_shared<F2TableGridHeaderView>(frame);
}

F2TableGridHeaderView::F2TableGridHeaderView(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::clear());
    F2AccessibilityUtil::markAsGroupingElement(*this, "Header");
}

std::shared_ptr<F2TableGridHeaderCell> F2TableGridHeaderView::dequeHeaderCell() {
    if (m_reusePool.empty()) return nullptr;
    // The cell is read but not popped, so two calls with no placement between them give the same
    // cell.
    auto cell = m_reusePool.front();
    cell->prepareForReuse();
    return cell;
}

std::shared_ptr<F2TableGridHeaderCell> F2TableGridHeaderView::selectedCell() const {
    for (const auto& cell : m_cells) {
        if (cell->isSelected()) return cell;
    }
    return nullptr;
}

std::shared_ptr<F2TableGridHeaderCell> F2TableGridHeaderView::cellForColumn(std::uint32_t column, std::uint32_t row) const {
    for (const auto& cell : m_cells) {
        if (cell->colNumber() == column && cell->rowNumber() == row) return cell;
    }
    return nullptr;
}

void F2TableGridHeaderView::didReloadDataInGridView(F2GridView& grid) {
    Rect own = frame();
    own.size.width = grid.contentSize().width;
    setFrame(own);

    // The old cells go to the front of the pool in their old order, ahead of older pooled cells.
    for (auto it = m_cells.rbegin(); it != m_cells.rend(); ++it) {
        const auto& cell = *it;
        cell->setGridView({});
        cell->setGridViewHeader({});
        // Walking backwards keeps the order: with A, B placed and C pooled, B is pushed first,
        // then A, which gives A, B, C.
        m_reusePool.push_front(cell);
        cell->removeFromSuperview();
    }
    m_cells.clear();
    m_headerRows.clear();

    double bottom = 0;
    auto source = grid.dataSource();
    // Without a data source the count is empty, the loop does not run and the strip ends with
    // height 0.
    const auto rows = source ? source->numberOfHeaderRows() : std::nullopt;
    auto gridShared = std::static_pointer_cast<F2GridView>(grid.shared_from_this());
    auto self = sharedAs<F2TableGridHeaderView>();
    for (std::size_t i = 0; rows && i < *rows; ++i) {
        // Added before its cells are known, so a row whose columns are all skipped keeps its index
        // and its height; didScrollTo has to expect such empty rows.
        m_headerRows.emplace_back();
        auto& rowCells = m_headerRows.back();
        const double height = source->heightForHeaderRow(grid, i).value_or(F2GridUI::heightForGeneralRowForMode(F2GridUI::currentMode()));
        bottom += height;
        const auto columns = source->numberOfHeaderColumnsInRow(i);
        for (std::size_t j = 0; columns && j < *columns; ++j) {
            const auto width = source->widthForHeaderColumn(grid, j, i);
            // Checked before the source is asked for a cell, so a skipped column takes none from
            // the pool.
            if (!width || *width <= 0) continue;
            auto cell = source->cellForHeaderColumn(grid, j, i);
            if (!cell) continue;
            auto pooled = std::find(m_reusePool.begin(), m_reusePool.end(), cell);
            // Until the placed cell leaves the pool, dequeHeaderCell would offer it again for the
            // next column.
            if (pooled != m_reusePool.end()) m_reusePool.erase(pooled);
            cell->setGridView(gridShared);
            cell->setGridViewHeader(self);
            // The number is the source's column index, not the position in the row: if column 1 of
            // 0 to 2 is skipped, the two cells carry 0 and 2.
            cell->setColNumber(static_cast<std::uint32_t>(j));
            cell->setRowNumber(static_cast<std::uint32_t>(i));
            // A column without a width or a cell leaves no gap.
            const double left = rowCells.empty() ? 0 : rowCells.back()->frame().maxX();
            // The bottom already includes this row: for rows 30 and 20 high, the second has bottom
            // 50 and starts at 50 - 20 = 30.
            cell->setFrame(Rect(left, bottom - height, *width, height));
            m_cells.push_back(cell);
            rowCells.push_back(cell);
            // Index 0 puts later cells beneath earlier ones, so a row's first cell covers its
            // neighbours when scrolling pins it.
            insertSubview(cell, 0);
            F2AccessibilityUtil::applyLabelAndTraits(*cell, cell->textLabel() ? cell->textLabel()->text() : std::string(),
                                                     accessibility_trait::kButton | accessibility_trait::kHeader);
            cell->setIsAccessibilityElement(true);
        }
    }
    own = frame();
    own.size.height = bottom;
    setFrame(own);
}

void F2TableGridHeaderView::didScrollTo(F2GridView& grid, const Rect&) {
    if (!grid.stickyColumn()) return;
    const double offset = grid.contentOffset().x;
    for (const auto& row : m_headerRows) {
        if (row.empty()) continue;
        const auto& first = row.front();
        Rect pinned = first->frame();
        // A negative offset, with the content pulled past its left edge, leaves the cell at 0.
        pinned.origin.x = offset > 0 ? offset : 0;
        if (!std::isnan(first->minWidth()) && !std::isnan(first->maxWidth())) {
            // With a maximum of 200 and a minimum of 80, offset 50 gives width 150, and offset 150
            // gives 80, not 50. If either limit is NaN the width stays as it is.
            pinned.size.width = std::max(first->minWidth(), first->maxWidth() - pinned.origin.x);
        }
        first->setFrame(pinned);
    }
}
