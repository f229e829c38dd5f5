/*
 * Arranges a view's subviews in a horizontal flow, a vertical flow or a grid, using a padding and
 * margin shared by the items. The setters record a value and request layout; the layout pass then
 * goes through positionSubviews, which picks the arrangement from m_layout. Each item's size is
 * read from its current frame and written back cut to whole points, so repeated passes move items
 * but keep whole sizes unchanged.
 */
#include "src/theme/F2PagedView/F2PageCollectionView.h"

#include <algorithm>
#include <cmath>

namespace {

// Each value cut toward zero to whole points.
platform::ui::Rect pagePixelFrame(double x, double y, double w, double h) { return {std::trunc(x), std::trunc(y), std::trunc(w), std::trunc(h)}; }

}  // namespace

std::shared_ptr<F2PageCollectionView> F2PageCollectionView::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2PageCollectionView>(frame);
}

F2PageCollectionView::F2PageCollectionView(const platform::ui::Rect& frame) : View(frame) {}

void F2PageCollectionView::setLayout(int layout) {
    if (layout == m_layout) return;
    m_layout = layout;
    setNeedsLayout();
}
void F2PageCollectionView::setWrap(bool wrap) {
    if (wrap == m_wrap) return;
    m_wrap = wrap;
    setNeedsLayout();
}
void F2PageCollectionView::setGridLayoutFlags(int flags) {
    if (flags == m_gridLayoutFlags) return;
    m_gridLayoutFlags = flags;
    setNeedsLayout();
}
void F2PageCollectionView::setItemPadding(platform::ui::EdgeInsets padding) {
    m_itemPadding = padding;
    setNeedsLayout();
}
void F2PageCollectionView::setMargin(platform::ui::EdgeInsets margin) {
    m_margin = margin;
    setNeedsLayout();
}
// A zero width or height here makes the next grid pass take the cell size from its first item.
void F2PageCollectionView::setGridCellSize(platform::ui::Size size) {
    m_gridCellSize = size;
    setNeedsLayout();
}

void F2PageCollectionView::layoutSubviews() {
    View::layoutSubviews();
    // With None the items keep whatever frames their owner gave them.
    if (m_layout != None) positionSubviews();
}

void F2PageCollectionView::positionSubviews() {
    if (subviews().empty()) return;
    if (m_layout == Horizontal) layoutHorizontal();
    if (m_layout == Vertical) layoutVertical();
    if (m_layout == Grid) layoutGrid(4, 4);
}

// Fills a row from the left and wraps when an item plus its side padding would pass the right
// edge. With no padding or margin, 40 × 20 items in a width of 100 sit at x 0 and 40; the third
// would end at 120, so it goes to x 0, y 20.
void F2PageCollectionView::layoutHorizontal() {
    const auto& p = m_itemPadding;
    const auto& m = m_margin;
    double x = m.left + p.left, y = m.top + p.top, bottom = 0;
    double width = bounds().width();
    for (const auto& item : subviews()) {
        platform::ui::Size size = item->frame().size;
        double advance = size.width + p.left + p.right;
        if (m_wrap && x + advance > width) {
            x = p.left + m.left;
            y = bottom + p.top;
        }
        item->setFrame(pagePixelFrame(x, y, size.width, size.height));
        // The lowest edge so far, not the last item's, so a tall item pushes the next row below
        // itself.
        bottom = std::max(bottom, y + size.height + p.top + p.bottom);
        x += advance;
    }
}

// The horizontal flow with its axes swapped: items fill a column downwards, and `right` tracks the
// widest reach so far to place the next column.
void F2PageCollectionView::layoutVertical() {
    const auto& p = m_itemPadding;
    const auto& m = m_margin;
    double x = m.left + p.left, y = m.top + p.top, right = 0;
    double height = bounds().height();
    for (const auto& item : subviews()) {
        platform::ui::Size size = item->frame().size;
        double advance = size.height + p.top + p.bottom;
        if (m_wrap && y + advance > height) {
            x = right + p.left;
            y = p.top + m.top;
        }
        item->setFrame(pagePixelFrame(x, y, size.width, size.height));
        right = std::max(right, x + size.width + p.left + p.right);
        y += advance;
    }
}

void F2PageCollectionView::layoutGrid(int rows, int cols) {
    const auto& items = subviews();
    // Callable on its own: without items there is nothing to place, nor a first item to size the cells.
    if (items.empty()) return;
    // The size taken from the first item is stored in the member, so later passes reuse it even if
    // the first item changes.
    if (m_gridCellSize.width == 0 || m_gridCellSize.height == 0) m_gridCellSize = items.front()->frame().size;
    std::size_t index = 0;
    for (int i = 0; i < rows && index < items.size(); ++i) {
        for (int j = 0; j < cols && index < items.size(); ++j, ++index) {
            platform::ui::Size size = items[index]->frame().size;
            double cellX = m_margin.left + j * m_gridCellSize.width;
            double cellY = m_margin.top + i * m_gridCellSize.height;
            double x = cellX + m_itemPadding.left, y = cellY + m_itemPadding.top;
            // Any flag switches off the padding on both axes; the axis without its flag sits at
            // the cell's edge. In column 1 of 100-wide cells with no margin, a centred 40-wide
            // item gets x = 100 + 50 - 20 = 130.
            if (m_gridLayoutFlags != 0) {
                x = (m_gridLayoutFlags & CentreHorizontally) ? cellX + m_gridCellSize.width / 2 - size.width / 2 : cellX;
                y = (m_gridLayoutFlags & CentreVertically) ? cellY + m_gridCellSize.height / 2 - size.height / 2 : cellY;
            }
            items[index]->setFrame(pagePixelFrame(x, y, size.width, size.height));
        }
    }
    // Items beyond the last cell, from the 17th on in a 4 × 4 grid, are parked far outside the
    // view. They stay subviews and keep their size, so a later pass can place them again.
    for (; index < items.size(); ++index) items[index]->setFrame({{-9999.9, -9999.9}, items[index]->frame().size});
}
