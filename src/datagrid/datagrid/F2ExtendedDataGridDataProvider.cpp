/*
 * Shows a model whose rows are split into header rows, fixed rows, section headers and section
 * rows. Positions given by the grid are first translated to model rows, and the base class then
 * fills the cells and supplies widths and heights. Fixed rows and section headers are ordinary
 * data cells wrapped in a header cell; fixed ones are recorded in m_fixedRowCells, which is how a
 * tap tells the two apart. With a model that is not an extended one, row and header requests go to
 * the base class.
 */
#include "src/datagrid/datagrid/F2ExtendedDataGridDataProvider.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "src/datagrid/cells/F2MarketDataGridCell.h"
#include "src/datagrid/datagrid/F2DataGridDataHeaderSelectionDelegate.h"
#include "src/datagrid/datagrid/F2ExtendedGridViewData.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewDelegate.h"
#include "src/datagrid/gridview/F2GridViewImageCell.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/datagrid/tablegrid/F2TableGridFixedRowCell.h"

using namespace platform::ui;

// Repeats the two steps of the base class, because the base version would make an object of the
// base type.
std::shared_ptr<F2ExtendedDataGridDataProvider> F2ExtendedDataGridDataProvider::create() {
    auto provider = std::make_shared<F2ExtendedDataGridDataProvider>();
    provider->startObservingMemoryWarnings();
    return provider;
}

// The cast must come before the move, which leaves the parameter empty. For a plain model
// m_extendedData becomes null, and that null selects the base behaviour elsewhere. The recorded
// fixed cells show the old model, so they are dropped.
void F2ExtendedDataGridDataProvider::setData(std::shared_ptr<F2GridViewData> data) {
    m_extendedData = std::dynamic_pointer_cast<F2ExtendedGridViewData>(data);
    F2DataGridDataProvider::setData(std::move(data));
    m_fixedRowCells.clear();
}

// Asking for an unknown row adds an empty list for it. The result is a reference into the map, so
// appending to it changes the record.
std::vector<std::shared_ptr<F2TableGridFixedRowCell>>& F2ExtendedDataGridDataProvider::fixedRowCellsForFixedRowNumber(int row) {
    return m_fixedRowCells[row];
}

// Compares addresses, not content. Cells from headerViewForSection are not recorded and so give
// false, although they have the same class.
bool F2ExtendedDataGridDataProvider::isFixedRowCell(const F2TableGridHeaderCell& cell) const {
    for (const auto& [row, cells] : m_fixedRowCells) {
        for (const auto& fixed : cells) {
            if (fixed.get() == &cell) return true;
        }
    }
    return false;
}

// Fills a data cell for a model row and wraps it so that it can stand in the header. Returns null
// if the model has no cell there.
std::shared_ptr<F2TableGridFixedRowCell> F2ExtendedDataGridDataProvider::fixedRowCellViewForColumn(F2GridView& grid, unsigned column,
                                                                                                   unsigned dataRow) {
    auto cell = dataCellForModelRow(grid, static_cast<int>(dataRow), static_cast<int>(column));
    if (!cell) return nullptr;
    // The inner cell loses its delegate, since selection of the wrapper is handled by
    // didSelectHeaderCell.
    cell->setDelegate({});
    // Default borders are used only when the model gave none. The values start from 20, with 2
    // added for the first column and 8 for the first model row: 20 + 2 + 8 = 30.
    if (cell->cellBorder() == 0) {
        const bool firstRow = dataRow == 0;
        if (column == 0) {
            cell->setCellBorder(firstRow ? 30u : 22u);
        } else {
            cell->setCellBorder(firstRow ? 28u : 20u);
        }
    }
    std::shared_ptr<F2TableGridFixedRowCell> fixed;
    // The wrapper has special constructors for image and market cells; other cell classes take the
    // general one.
    if (auto image = std::dynamic_pointer_cast<F2GridViewImageCell>(cell)) {
        fixed = F2TableGridFixedRowCell::createWithImageCell(image, &grid, Rect{});
    } else if (auto market = std::dynamic_pointer_cast<F2MarketDataGridCell>(cell)) {
        fixed = F2TableGridFixedRowCell::createWithMarketDataCell(market, &grid, Rect{});
    } else {
        fixed = F2TableGridFixedRowCell::create(cell, &grid, Rect{});
    }
    fixed->setMinWidth(widthForColumn(grid, column));
    fixed->setMaxWidth(widthForHeaderColumn(grid, column, dataRow).value_or(0));
    return fixed;
}

std::shared_ptr<F2TableGridHeaderCell> F2ExtendedDataGridDataProvider::cellForHeaderColumn(F2GridView& grid, std::size_t headerColumn,
                                                                                           std::size_t headerRow) {
    if (!m_extendedData) return F2DataGridDataProvider::cellForHeaderColumn(grid, headerColumn, headerRow);
    const int trueHeaderRows = m_extendedData->headerRowsWithoutFixedRows();
    // Header rows are numbered with the true ones first and the fixed rows after them. With 2 true
    // rows, header row 2 is the first fixed row.
    if (static_cast<long long>(headerRow) < trueHeaderRows) {
        auto cell = F2DataGridDataProvider::cellForHeaderColumn(grid, headerColumn, headerRow);
        const auto span = m_extendedData->dataColumnRangeForHeaderRow(static_cast<unsigned>(headerRow),
                                                                      static_cast<unsigned>(headerColumn));
        // The arrow goes on the last true header row, in the cell whose span starts at the sorted
        // column. With 2 true rows and sort column 3, that is row 1 and the span starting at 3.
        // The separate test for a non-negative column is needed because clamping turns -1 into 0,
        // which would otherwise mark the first column.
        if (m_sortOptions.sortOption != GridSortOptionNone && span.location != F2GridColumnRange::kNotFound &&
            span.location == static_cast<std::size_t>(std::max(0, m_sortOptions.sortColumn)) && m_sortOptions.sortColumn >= 0 &&
            static_cast<long long>(headerRow) + 1 == trueHeaderRows && cell->imageView()) {
            const bool ascending = m_sortOptions.sortType == GridSortTypeRelativeAscending ||
                                   m_sortOptions.sortType == GridSortTypeAbsoluteAscending;
            cell->imageView()->setImage(Image::named(ascending ? "sort_arrow_ascending.png" : "sort_arrow_descending.png"));
            cell->imageView()->setHighlightedImage(
                Image::named(ascending ? "sort_arrow_ascending_selected.png" : "sort_arrow_descending_selected.png"));
        }
        return cell;
    }
    const int row = m_extendedData->rowNumForFixedRowFromHeaderRowNum(static_cast<int>(headerRow));
    auto fixed = fixedRowCellViewForColumn(grid, static_cast<unsigned>(headerColumn), static_cast<unsigned>(row));
    // The record lets didSelectHeaderCell recognise the cell as a fixed row, and it holds the cell
    // until the next setData.
    if (fixed) fixedRowCellsForFixedRowNumber(row).push_back(fixed);
    return fixed;
}

// A fixed row keeps the height it has as a data row, so it does not take on the size of a caption
// row.
std::optional<double> F2ExtendedDataGridDataProvider::heightForHeaderRow(F2GridView& grid, std::size_t headerRow) {
    if (!m_extendedData || static_cast<long long>(headerRow) < m_extendedData->headerRowsWithoutFixedRows()) {
        return F2DataGridDataProvider::heightForHeaderRow(grid, headerRow);
    }
    const int row = m_extendedData->rowNumForFixedRowFromHeaderRowNum(static_cast<int>(headerRow));
    // Clamped because a row of -1 would turn into a huge unsigned number, and the height cache
    // would try to grow to that size.
    return adjustedHeightForDataRow(static_cast<unsigned>(std::max(0, row)));
}

std::size_t F2ExtendedDataGridDataProvider::numberOfSectionsInGridView(F2GridView& grid) {
    return m_extendedData ? m_extendedData->numberOfSections() : F2DataGridDataProvider::numberOfSectionsInGridView(grid);
}

std::size_t F2ExtendedDataGridDataProvider::numberOfRowsForGridView(F2GridView& grid, std::size_t section) {
    if (!m_extendedData) return F2DataGridDataProvider::numberOfRowsForGridView(grid, section);
    return m_extendedData->numberOfRowsForGridView(&grid, static_cast<unsigned>(section));
}

std::size_t F2ExtendedDataGridDataProvider::modelSectionCount() {
    return m_extendedData ? m_extendedData->numberOfSections() : F2DataGridDataProvider::modelSectionCount();
}

std::size_t F2ExtendedDataGridDataProvider::modelRowCount(std::size_t section) {
    if (!m_extendedData) return F2DataGridDataProvider::modelRowCount(section);
    // The model is not asked about a section it does not have. It is asked without a grid below,
    // as no view takes part in this question.
    if (section >= m_extendedData->numberOfSections()) return 0;
    return m_extendedData->numberOfRowsForGridView(nullptr, static_cast<unsigned>(section));
}

// Uses the same model row that headerViewForSection shows, so that the height fits the view.
double F2ExtendedDataGridDataProvider::heightForSectionHeader(F2GridView&, std::size_t section) {
    if (!m_extendedData) return 0;
    return adjustedHeightForDataRow(static_cast<unsigned>(std::max(0, m_extendedData->rowNumForSection(static_cast<int>(section)))));
}

// Wraps the first cell of the section's model row. Returns null for a section without a header
// view, and also when the row has no cell.
std::shared_ptr<View> F2ExtendedDataGridDataProvider::headerViewForSection(F2GridView& grid, std::size_t section) {
    if (!m_extendedData || !m_extendedData->sectionHasHeaderView(static_cast<unsigned>(section))) return nullptr;
    const int row = m_extendedData->rowNumForSection(static_cast<int>(section));
    auto fixed = fixedRowCellViewForColumn(grid, 0, static_cast<unsigned>(std::max(0, row)));
    if (!fixed) return nullptr;
    // The section's header spans the whole grid.
    fixed->setMinWidth(grid.frame().width());
    fixed->setMaxWidth(grid.frame().width());
    fixed->setGridView(grid.sharedAs<F2GridView>());
    // didSelectHeaderCell reads this number back to report which section was tapped.
    fixed->setSectionNumber(static_cast<std::int32_t>(section));
    return fixed;
}

// Only true header cells can be selected, and enableHeaderSelection is not consulted here.
bool F2ExtendedDataGridDataProvider::shouldSelectHeaderCell(F2GridView&, F2TableGridHeaderCell& cell) {
    return dynamic_cast<F2TableGridFixedRowCell*>(&cell) == nullptr;
}

// A true header cell is passed to the header delegate. A wrapped cell is highlighted, reported to
// the grid's delegate if it is a section header, and then released.
void F2ExtendedDataGridDataProvider::didSelectHeaderCell(F2GridView& grid, F2TableGridHeaderCell& cell) {
    auto* fixed = dynamic_cast<F2TableGridFixedRowCell*>(&cell);
    if (!fixed) {
        if (auto delegate = headerSelectionDelegate()) delegate->didSelectHeaderCell(grid, cell);
        return;
    }
    fixed->setSelected(true, true);
    // A fixed row is no section's header: it flashes and reports nothing, so that it cannot run
    // the command of the first section's header.
    if (!isFixedRowCell(*fixed)) {
        auto delegate = grid.delegate();
        if (delegate && delegate->respondsToDidSelectCell()) {
            // A section header has no data row, so its path carries the special row
            // kF2GridSectionHeaderRow and column 0.
            delegate->didSelectCellAtIndexPath(grid, IndexPathF2GridView::indexPathWithGridSection(
                                                         static_cast<std::size_t>(std::max(0, fixed->sectionNumber())),
                                                         kF2GridSectionHeaderRow, 0));
        }
    }
    fixed->setSelected(false, true);
}

// The row counts within its section and has to be mapped first. Passing it on directly would show
// rows from the start of the model in each section.
std::shared_ptr<F2GridViewCell> F2ExtendedDataGridDataProvider::cellForRow(F2GridView& grid, std::size_t row, std::size_t column,
                                                                           std::size_t section) {
    if (!m_extendedData) return F2DataGridDataProvider::cellForRow(grid, row, column, section);
    const int modelRow = m_extendedData->originalRowNumberForRow(static_cast<int>(row), static_cast<int>(section));
    return dataCellForModelRow(grid, modelRow, static_cast<int>(column));
}

double F2ExtendedDataGridDataProvider::heightForRow(F2GridView& grid, std::size_t row, std::size_t section) {
    if (!m_extendedData) return F2DataGridDataProvider::heightForRow(grid, row, section);
    // Checked before the mapping, so a model without columns gives 0 height as in the base class.
    if (!hasModelDataColumns()) return 0;
    const int modelRow = m_extendedData->originalRowNumberForRow(static_cast<int>(row), static_cast<int>(section));
    return adjustedHeightForDataRow(static_cast<unsigned>(std::max(0, modelRow)));
}

// The base class receives a model row, so the section is already accounted for and 0 is passed.
bool F2ExtendedDataGridDataProvider::gridVIewCellShouldSpill(F2GridView& grid, std::size_t row, std::size_t column,
                                                            std::size_t section) {
    if (!m_extendedData) return F2DataGridDataProvider::gridVIewCellShouldSpill(grid, row, column, section);
    const int modelRow = m_extendedData->originalRowNumberForRow(static_cast<int>(row), static_cast<int>(section));
    return F2DataGridDataProvider::gridVIewCellShouldSpill(grid, static_cast<std::size_t>(std::max(0, modelRow)), column, 0);
}
