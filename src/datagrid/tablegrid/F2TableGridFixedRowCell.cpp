/*
 * Wraps a grid cell so that it can stand where a header cell is expected. Creation runs the base's
 * two-step start with an empty `setupView`, then stores the hosted cell and resets the header
 * state around it. The hosted cell becomes a subview only at the first layout. Selection is passed
 * on to it, while the base supplies the touch tracking.
 */
#include "src/datagrid/tablegrid/F2TableGridFixedRowCell.h"

#include <cmath>
#include <limits>

#include "platform/ui/ImageView.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/datagrid/gridview/F2GridViewDataSource.h"
#include "src/datagrid/gridview/F2GridViewImageCell.h"

using namespace platform::ui;

std::shared_ptr<F2TableGridFixedRowCell> F2TableGridFixedRowCell::create(const std::shared_ptr<F2GridViewCell>& cell,
                                                                         F2GridView* grid, const Rect& frame) {
    (void)grid;
    // `initialise` runs while no hosted cell is stored, so its `prepareForReuse` call does nothing
    // here. The cell is stored before the setup below, which deselects it through
    // `m_gridViewCell`.
    auto fixed = std::make_shared<F2TableGridFixedRowCell>(frame);
    fixed->initialise();
    fixed->m_gridViewCell = cell;
    if (cell) {
        cell->setRow(nullptr);
        cell->setColumn(nullptr);
    }
    fixed->setupViewWithGridViewCell(cell);
    return fixed;
}

std::shared_ptr<F2TableGridFixedRowCell> F2TableGridFixedRowCell::createWithImageCell(const std::shared_ptr<F2GridViewImageCell>& cell,
                                                                                      F2GridView* grid, const Rect& frame) {
    auto fixed = create(cell, grid, frame);
    // Must follow `create`, whose setup clears the image view. From here on the base's
    // `setSelected` highlights this image too, as it asks the virtual `imageView()`.
    if (cell) fixed->m_imageView = cell->imageView();
    return fixed;
}

F2TableGridFixedRowCell::F2TableGridFixedRowCell(const Rect& frame) : F2TableGridHeaderCell(frame) {}

void F2TableGridFixedRowCell::setupViewWithGridViewCell(const std::shared_ptr<F2GridViewCell>& cell) {
    m_imageView.reset();
    setPaddingHorizontalLeft(0);
    setPaddingHorizontalRight(0);
    setGridViewHeader({});
    setSelected(false);
    m_backgroundView = cell ? cell->selectedBackground() : nullptr;
    // NaN marks a width as unset; `layoutSubviews` tests for it with `isnan`, since NaN equals
    // nothing, itself included.
    setMinWidth(std::numeric_limits<double>::quiet_NaN());
    setMaxWidth(std::numeric_limits<double>::quiet_NaN());
}

void F2TableGridFixedRowCell::setSelected(bool selected, bool animated) {
    // The base returns early when the state is unchanged, but the hosted cell is told each time,
    // so the two can't drift apart.
    F2TableGridHeaderCell::setSelected(selected, false);
    if (m_gridViewCell) m_gridViewCell->setSelected(selected, animated);
}

void F2TableGridFixedRowCell::prepareForReuse() {
    if (m_gridViewCell) m_gridViewCell->prepareForReuse();
}

void F2TableGridFixedRowCell::layoutSubviews() {
    F2TableGridHeaderCell::layoutSubviews();
    if (!m_gridViewCell) return;
    // Checked at each layout, so a hosted cell that was taken out of its superview comes back at
    // the next one.
    if (!m_gridViewCell->superview()) addSubview(m_gridViewCell);
    // Without a maximum width (none set by the data source) the hosted cell takes the cell's.
    const double width = std::isnan(maxWidth()) ? bounds().width() : maxWidth();
    m_gridViewCell->setFrame(Rect(0, 0, width, bounds().height()));
}

void F2TableGridFixedRowCell::touchesEnded(const TouchSet& touches, const Event*) {
    handleTouchesEnded(touches);
    setSelected(false, true);
    auto grid = gridView();
    if (auto source = grid ? grid->dataSource() : nullptr) source->didSelectHeaderCell(*grid, *this);
}
