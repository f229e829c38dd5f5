/*
 * Shows a grid through three scroll views and asks its delegate for rows as they come into sight.
 * reloadView reads counts and widths, sizes the scroll views and empties the row pool, then hands
 * over to reloadData, which recycles the shown rows, places the heading rows and calls
 * processVisibleRows for the body. Row indices count the headings first, so body row r lies at (r
 * - m_headingRowCount) * m_cellHeight. m_visibleRows holds the current rows by that index, and
 * m_reusableRows those that dequeueReusableRow can give back to the delegate.
 */
#include "src/uihelpers/KXTableGrid/KXTableGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "src/uihelpers/KXTableGrid/KXTableGridCell.h"
#include "src/uihelpers/KXTableGrid/KXTableGridProtocol.h"
#include "src/uihelpers/KXTableGrid/KXTableGridRow.h"
#include "src/uihelpers/KXTableGrid/KXTableGridScrollView.h"

using namespace platform::ui;

std::shared_ptr<KXTableGrid> KXTableGrid::create(const Rect& frame) {
    auto grid = std::make_shared<KXTableGrid>(frame);
    // Kept out of the constructor because setUp hands out a shared pointer to the grid, and no
    // shared owner exists until construction has finished.
    grid->setUp();
    return grid;
}

KXTableGrid::KXTableGrid(const Rect& frame) : View(frame) {
    m_innerScroll = KXTableGridScrollView::create();
    m_mainScroll = KXTableGridScrollView::create();
    m_topScroll = KXTableGridScrollView::create();
    setMultipleTouchEnabled(false);
    for (const auto& scroll : {m_innerScroll, m_mainScroll, m_topScroll}) scroll->setMultipleTouchEnabled(false);
}

void KXTableGrid::setUp() {
    m_mainScroll->setParent(sharedAs<KXTableGrid>());
    addSubview(m_mainScroll);
    m_mainScroll->addSubview(m_innerScroll);
}

// Two tokens identify the pending calls: the grid itself for the delayed refresh and the address
// of m_flashing for the end of a flash. That lets a new flash cancel the old timer without
// dropping a refresh that is still due.
KXTableGrid::~KXTableGrid() {
    platform::RunLoop::main().cancelPerforms(this);
    platform::RunLoop::main().cancelPerforms(flashTarget());
}

void KXTableGrid::setDelegate(std::weak_ptr<KXTableGridProtocol> delegate) {
    m_delegate = std::move(delegate);
    if (m_delegate.expired()) return;
    // The weak capture keeps a pending call from prolonging the grid's life. Since the reload
    // waits for the run loop, cell heights or spacing set after this call in the same turn still
    // count in it.
    std::weak_ptr<KXTableGrid> weakSelf = sharedAs<KXTableGrid>();
    platform::RunLoop::main().performAfter(
        0,
        [weakSelf] {
            if (auto self = weakSelf.lock()) self->refreshDelegate();
        },
        this);
}

void KXTableGrid::refreshDelegate() { reloadView(false); }

void KXTableGrid::reloadView(bool flash) {
    // The heading band is taken out first and returns only if there are heading rows and at least
    // one column that is not fixed.
    m_topScroll->removeFromSuperview();
    m_columnWidths.clear();
    m_selectedRow = -1;
    auto delegate = m_delegate.lock();
    if (!delegate) return;

    const double W = bounds().size.width, H = bounds().size.height;
    m_rowCount = delegate->numberOfRowsForTableGrid(*this);
    m_columnCount = delegate->numberOfColumnsForTableGrid(*this);
    m_headingRowCount = delegate->numberOfHeadingRowsForTableGrid(*this);
    m_fixedColumnCount = delegate->numberOfFixedColumnsForTableGrid(*this);

    double totalWidth = 0;
    for (int column = 0; column < m_columnCount; ++column) {
        m_columnWidths.push_back(delegate->tableGridWidthForColumn(*this, column));
        totalWidth += m_columnWidths.back();
    }
    double fixedWidth = 0;
    // The smaller count guards the index when the delegate reports more fixed columns than
    // columns. With widths 80, 60 and 60 and one fixed column, fixedWidth is 80 and 120 is left to
    // scroll.
    for (int column = 0; column < std::min(m_fixedColumnCount, m_columnCount); ++column) {
        fixedWidth += m_columnWidths[static_cast<std::size_t>(column)];
    }

    const double headingHeight = m_headingRowCount > 0 ? m_headingRowCount * m_headingCellHeight : 0;
    if (m_headingRowCount > 0 && m_fixedColumnCount < m_columnCount) {
        m_topScroll->setFrame(Rect(fixedWidth, 0, W - fixedWidth, headingHeight));
        m_topScroll->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
        m_topScroll->setBackgroundColor(Color::clear());
        m_topScroll->setScrollsToTop(false);
        m_topScroll->setScrollEnabled(true);
        m_topScroll->setShowsHorizontalScrollIndicator(false);
        m_topScroll->setShowsVerticalScrollIndicator(false);
        m_topScroll->setDelegate(std::weak_ptr<ScrollViewDelegate>(sharedAs<KXTableGrid>()));
        addSubview(m_topScroll);
    }

    m_mainScroll->setFrame(Rect(0, headingHeight, W, H - headingHeight));
    m_mainScroll->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_mainScroll->setBackgroundColor(Color::clear());
    m_mainScroll->setDelegate(std::weak_ptr<ScrollViewDelegate>(sharedAs<KXTableGrid>()));
    m_mainScroll->setIndicatorStyle(ScrollViewIndicatorStyle::White);
    m_mainScroll->setScrollsToTop(true);

    // The inner scroll view is as tall as all body rows together, so it moves only sideways and
    // m_mainScroll does the vertical part. With 22 rows, 2 of them headings, and height 30 this is
    // 600; fewer rows than headings gives 0.
    const double bodyHeight = std::max(0, m_rowCount - m_headingRowCount) * m_cellHeight;
    m_innerScroll->setFrame(Rect(fixedWidth, 0, W - fixedWidth, bodyHeight));
    m_innerScroll->setScrollsToTop(false);
    m_innerScroll->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_innerScroll->setDelegate(std::weak_ptr<ScrollViewDelegate>(sharedAs<KXTableGrid>()));
    m_innerScroll->setShowsHorizontalScrollIndicator(false);
    m_innerScroll->setShowsVerticalScrollIndicator(false);

    double scrollWidth = totalWidth - fixedWidth;
    // Capping the content at the frame's width leaves nothing to scroll to sideways.
    if (m_suppressHorizontalScrolling) scrollWidth = std::min(scrollWidth, W - fixedWidth);
    // One point less than the width it stands for, so content that exactly fits does not scroll.
    m_innerScroll->setContentSize(Size{scrollWidth - 1, m_innerScroll->frame().size.height});
    m_topScroll->setContentSize(Size{scrollWidth - 1, m_topScroll->frame().size.height});
    m_mainScroll->setContentSize(Size{W - 1, m_innerScroll->frame().size.height});

    m_visibleRows.clear();
    // Rows from createNewRow carry the column count, padding, spacing and gutter they were made
    // with, so pooled ones are not offered again after a full reload.
    m_reusableRows.clear();
    reloadData(flash);
}

// Walks the cells with a running column number and a separate x for each parent, since both
// parents start at their own 0. With widths 80, 60, 60, 60, one fixed column and spans 1, 2, 1,
// the first cell is 80 wide at 0 in fixedParent; the others are 120 wide at 0 and 60 wide at 120
// in scrollParent. Cells beyond the last column are not placed.
void KXTableGrid::placeRowCells(KXTableGridRow& row, double y, double height, View& fixedParent, View& scrollParent) {
    double fixedX = 0, scrollX = 0;
    const auto& cells = row.cells();
    int column = 0;
    for (std::size_t position = 0; position < cells.size() && column < m_columnCount; ++position) {
        const auto& cell = cells[position];
        // A span below 1 counts as 1; one that reaches past the last column ends there.
        const int span = std::max(1, cell->spanColumns());
        const int end = std::min(m_columnCount, column + span);
        double width = 0;
        for (int c = column; c < end; ++c) width += m_columnWidths[static_cast<std::size_t>(c)];
        if (column < m_fixedColumnCount) {
            cell->setFrame(Rect(fixedX, y, width, height));
            fixedParent.addSubview(cell);
            fixedX += width;
        } else {
            cell->setFrame(Rect(scrollX, y, width, height));
            scrollParent.addSubview(cell);
            scrollX += width;
        }
        column = end;
    }
}

void KXTableGrid::reloadData(bool flash) {
    auto& runLoop = platform::RunLoop::main();
    // Cancelling the earlier timer keeps it from cutting the new flash short. The flag is set
    // before any row is requested, so a delegate that reads shouldFlash while filling cells sees
    // it.
    if (flash) {
        runLoop.cancelPerforms(flashTarget());
        m_flashing = true;
    }
    // The shown rows go to the pool before the delegate is asked for new ones, so it can refill
    // the same objects.
    for (auto& [index, row] : m_visibleRows) {
        row->removeFromView();
        m_reusableRows.push_back(row);
    }
    m_visibleRows.clear();

    auto delegate = m_delegate.lock();
    if (delegate) {
        for (int k = 0; k < m_headingRowCount && k < m_rowCount; ++k) {
            auto row = delegate->tableGridRowAtIndex(*this, k);
            if (!row) continue;
            row->setIndex(k);
            m_visibleRows[k] = row;
            // Heading cells of fixed columns go straight into the grid and the others into the top
            // band, so neither lies in the vertical scroll view.
            placeRowCells(*row, k * m_headingCellHeight, m_headingCellHeight, *this, *m_topScroll);
        }
    }
    processVisibleRows();

    if (flash) {
        std::weak_ptr<KXTableGrid> weakSelf = sharedAs<KXTableGrid>();
        runLoop.performAfter(
            m_flashSeconds,
            [weakSelf] {
                if (auto self = weakSelf.lock()) self->removeFlash();
            },
            flashTarget());
    }
}

// Recycles first and fills second, so rows that have just left the screen are already in the pool
// when the delegate needs one. Rows that stay in sight are not requested again, which means new
// data for them takes a reloadData.
void KXTableGrid::processVisibleRows() {
    const Rect visible = m_mainScroll->bounds();
    for (auto it = m_visibleRows.begin(); it != m_visibleRows.end();) {
        auto& row = it->second;
        // Heading rows do not depend on the vertical offset, so scrolling leaves them in place.
        if (row->index() < m_headingRowCount) {
            ++it;
            continue;
        }
        Rect rect((0), (row->index() - m_headingRowCount) * m_cellHeight, bounds().size.width, m_cellHeight);
        if (row->isHeading() && row->headingView()) {
            rect = row->headingView()->frame();
        } else if (!row->cells().empty()) {
            // This frame can be compared with the vertical scroll view's bounds even for a cell in
            // m_innerScroll, because that view sits at y 0 inside m_mainScroll.
            rect = row->cells().front()->frame();
            rect.origin.x = 0;
        }
        // A row that only touches an edge stays: the range below asks for the one at the bottom
        // edge, and recycling it would ask for it again at every layout of the body, without end.
        if (rect.maxY() < visible.minY() || rect.minY() > visible.maxY()) {
            row->removeFromView();
            m_reusableRows.push_back(row);
            it = m_visibleRows.erase(it);
        } else {
            ++it;
        }
    }

    auto delegate = m_delegate.lock();
    // Also keeps the divisions below from a zero height.
    if (!delegate || m_cellHeight <= 0) return;
    // With height 30, 2 headings and a visible range from 45 to 345, first is 2 + 1 = 3 and last
    // is 2 + 11 = 13. Pulling the body down past its top makes minY negative, and the clamp then
    // keeps first at the first body row; last stops at the final row.
    const int first = m_headingRowCount + std::max(0, static_cast<int>(std::floor(visible.minY() / m_cellHeight)));
    const int last = std::min(m_rowCount - 1, m_headingRowCount + static_cast<int>(std::floor(visible.maxY() / m_cellHeight)));
    for (int index = first; index <= last; ++index) {
        if (m_visibleRows.count(index)) continue;
        auto row = delegate->tableGridRowAtIndex(*this, index);
        if (!row) continue;
        row->setIndex(index);
        // Recorded before it is placed, so a heading row without a view counts as shown and is not
        // requested again at every pass.
        m_visibleRows[index] = row;
        const double y = (index - m_headingRowCount) * m_cellHeight;
        if (row->isHeading()) {
            const auto& heading = row->headingView();
            if (!heading) continue;
            heading->setFrame(Rect(0, y, bounds().size.width, m_cellHeight));
            if (auto cell = std::dynamic_pointer_cast<KXTableGridCell>(heading)) {
                const double gutter = row->cells().empty() ? 0 : row->cells().front()->gutter();
                Rect label = cell->label()->frame();
                // Heading text starts 2 points after the gutter of the row's first cell: a gutter
                // of 10 puts it at 12.
                label.origin.x = gutter + 2;
                cell->label()->setFrame(label);
            }
            // Above the horizontal body, so it spans the grid and does not scroll sideways.
            m_mainScroll->insertSubview(heading, std::min<std::size_t>(1, m_mainScroll->subviews().size()));
        } else {
            placeRowCells(*row, y, m_cellHeight, *m_mainScroll, *m_innerScroll);
        }
    }
}

// Gives back the row pooled last, after prepareForReUse. An empty pool gives null, and the caller
// then has to make a row, for which createNewRow is there.
std::shared_ptr<KXTableGridRow> KXTableGrid::dequeueReusableRow() {
    if (m_reusableRows.empty()) return nullptr;
    auto row = std::move(m_reusableRows.back());
    m_reusableRows.pop_back();
    row->prepareForReUse();
    return row;
}

// Uses the column count read by the last reloadView, so a row made before the first one has 0
// columns.
std::shared_ptr<KXTableGridRow> KXTableGrid::createNewRow() {
    auto row = KXTableGridRow::create(m_columnCount, m_cellPadding, m_cellSpacing, m_leftGutter);
    row->setGrid(sharedAs<KXTableGrid>());
    return row;
}

// Finds only rows held in m_visibleRows: one that has been scrolled away gives null even though
// its index is valid.
std::shared_ptr<KXTableGridCell> KXTableGrid::cellAtIndex(int column, int row) const {
    auto found = m_visibleRows.find(row);
    if (found == m_visibleRows.end()) return nullptr;
    return found->second->cellAtColumn(column);
}

void KXTableGrid::cellSelectedAtRow(int row, int column, bool isHeading) {
    // Stored before the delegate is told, so the delegate may call deselectSelectedRow from its
    // callback. A heading reports column 0 whichever column was passed.
    m_selectedRow = row;
    if (auto delegate = m_delegate.lock()) delegate->tableGridCellSelectedAtIndex(*this, isHeading ? 0 : column, row);
}

void KXTableGrid::deselectSelectedRow(bool animated) {
    if (m_selectedRow < 0) return;
    // A selected row that has scrolled away is no longer in the map, so there is nothing to
    // deselect.
    auto found = m_visibleRows.find(m_selectedRow);
    if (found != m_visibleRows.end()) found->second->deselect(animated);
}

void KXTableGrid::removeHighlights() {
    for (auto& [index, row] : m_visibleRows) row->deselect(false);
}

void KXTableGrid::removeFlash() {
    // The timer may still be pending when this is called early; left alone, it would end a later
    // state of the grid.
    platform::RunLoop::main().cancelPerforms(flashTarget());
    m_flashing = false;
    for (auto& [index, row] : m_visibleRows) row->removeFlash();
}

void KXTableGrid::scrollToTop(bool animated) {
    m_mainScroll->setContentOffset(Point{0, 0}, animated);
    // The heading band is not moved here; didScroll copies the inner offset to it.
    m_innerScroll->setContentOffset(Point{0, 0}, animated);
}

Point KXTableGrid::contentOffset() const {
    return Point{m_innerScroll->contentOffset().x, m_mainScroll->contentOffset().y};
}

void KXTableGrid::setContentOffset(Point offset) { setContentOffset(offset, false); }

void KXTableGrid::setContentOffset(Point offset, bool animated) {
    (void)animated;  // the grid always moves its scroll views at once
    // Each axis goes to the view that owns it: y to the vertical body, x to both the inner body
    // and the heading band so they stay aligned.
    m_mainScroll->setContentOffset(Point{0, offset.y}, false);
    m_innerScroll->setContentOffset(Point{offset.x, 0}, false);
    m_topScroll->setContentOffset(Point{offset.x, 0}, false);
}

void KXTableGrid::setFrame(const Rect& frame) {
    View::setFrame(frame);
    if (m_mainScroll && m_innerScroll) {
        m_mainScroll->setContentSize(Size{frame.size.width, m_innerScroll->frame().size.height});
    }
}

void KXTableGrid::didScroll(ScrollView& scrollView) {
    if (&scrollView == m_topScroll.get()) {
        // The comparison ends the exchange: copying an offset can make the other view report a
        // scroll in turn, and that report finds both offsets equal and does nothing.
        if (m_innerScroll->contentOffset() != m_topScroll->contentOffset()) {
            m_innerScroll->setContentOffset(m_topScroll->contentOffset());
        }
    } else if (&scrollView == m_innerScroll.get()) {
        if (m_topScroll->contentOffset() != m_innerScroll->contentOffset()) {
            m_topScroll->setContentOffset(m_innerScroll->contentOffset());
        }
    }
}

// While the heading band or the inner body coasts, the other is locked so that a drag on it cannot
// pull against the copied offsets. didEndDecelerating unlocks both, whichever view has stopped.
void KXTableGrid::willBeginDecelerating(ScrollView& scrollView) {
    if (&scrollView == m_topScroll.get()) {
        m_innerScroll->setScrollEnabled(false);
    } else if (&scrollView == m_innerScroll.get()) {
        m_topScroll->setScrollEnabled(false);
    }
}

void KXTableGrid::didEndDecelerating(ScrollView&) {
    m_innerScroll->setScrollEnabled(true);
    m_topScroll->setScrollEnabled(true);
}

bool KXTableGrid::shouldScrollToTop(ScrollView& scrollView) {
    // A status-bar tap shows the top rows and the first scrolling column.
    if (&scrollView == m_mainScroll.get()) m_innerScroll->setContentOffset(Point{0, 0}, true);
    return true;
}
