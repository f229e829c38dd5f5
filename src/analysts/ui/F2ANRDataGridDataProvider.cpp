/*
 * Builds header cells and section headers for a grid from its model and the sort options set on
 * the provider. True header rows come from F2DataGridDataProvider and may get an arrow; fixed rows
 * come from F2ExtendedDataGridDataProvider. The arrow follows the provider's options and the row
 * order follows the model, so both must be given the same options before a reload.
 */
#include "src/analysts/ui/F2ANRDataGridDataProvider.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "src/datagrid/datagrid/F2ExtendedGridViewData.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/tablegrid/F2TableGridFixedRowCell.h"

std::shared_ptr<F2ANRDataGridDataProvider> F2ANRDataGridDataProvider::create() {
    auto provider = std::make_shared<F2ANRDataGridDataProvider>();
    provider->startObservingMemoryWarnings();
    return provider;
}

std::shared_ptr<F2TableGridHeaderCell> F2ANRDataGridDataProvider::cellForHeaderColumn(F2GridView& grid, std::size_t headerColumn,
                                                                                      std::size_t headerRow) {
    const auto& data = extendedData();
    // With one true header row and two fixed rows, row 0 goes on to the arrow code and rows 1 and
    // 2 leave here.
    if (!data || static_cast<long long>(headerRow) >= data->headerRowsWithoutFixedRows())
        return F2ExtendedDataGridDataProvider::cellForHeaderColumn(grid, headerColumn, headerRow);
    auto cell = F2DataGridDataProvider::cellForHeaderColumn(grid, headerColumn, headerRow);
    const GridSortOptions& sort = sortOptions();
    // The negative test comes before the cast, which would turn -1 into a huge column number.
    if (!cell || !cell->imageView() || sort.sortOption == GridSortOptionNone || sort.sortColumn < 0 ||
        static_cast<std::size_t>(sort.sortColumn) != headerColumn)
        return cell;
    const char* image = nullptr;
    const char* highlighted = nullptr;
    switch (sort.sortType) {
        case GridSortTypeRelativeAscending:
        case GridSortTypeAbsoluteAscending:
            image = "sort_arrow_ascending.png";
            highlighted = "sort_arrow_ascending_selected.png";
            break;
        case GridSortTypeRelativeDescending:
        case GridSortTypeAbsoluteDescending:
            image = "sort_arrow_descending.png";
            highlighted = "sort_arrow_descending_selected.png";
            break;
        default: return cell;  // no arrow for a type the grid does not know
    }
    cell->imageView()->setImage(platform::ui::Image::named(image));
    cell->imageView()->setHighlightedImage(platform::ui::Image::named(highlighted));
    return cell;
}

std::shared_ptr<platform::ui::View> F2ANRDataGridDataProvider::headerViewForSection(F2GridView& grid, std::size_t section) {
    const auto& data = extendedData();
    if (!data || !data->sectionHasHeaderView(static_cast<unsigned>(section))) return nullptr;
    // This row counts only rows that are not fixed; clamping at 0 keeps the unsigned cast from
    // wrapping.
    const int row = data->rowNumForSection(static_cast<int>(section));
    auto header = fixedRowCellViewForColumn(grid, 0, static_cast<unsigned>(std::max(0, row)));
    if (!header) return nullptr;
    // Equal minimum and maximum pin the header to the width the grid has at this moment.
    header->setMinWidth(grid.frame().width());
    header->setMaxWidth(grid.frame().width());
    return header;
}

void F2ANRDataGridDataProvider::didSelectHeaderCell(F2GridView& grid, F2TableGridHeaderCell& cell) {
    F2DataGridDataProvider::didSelectHeaderCell(grid, cell);
}
