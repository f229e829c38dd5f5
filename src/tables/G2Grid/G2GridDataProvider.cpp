/*
 * Answers a grid view's questions about counts, sizes, cells and headers by asking the data owner
 * on the grid's behalf. Each answer first locks the weak pointers it needs and falls back to a
 * neutral value when one has expired, so a view that outlives its data simply shows nothing.
 * Widths and heights go through the size manager. Cells and headers are dequeued from the view,
 * filled or styled from a data model and then returned, so the view's reuse identifiers must match
 * the classes expected here.
 */
#include "src/tables/G2Grid/G2GridDataProvider.h"

#include "src/tables/G2Grid/Cells/G2GridCell.h"
#include "src/tables/G2Grid/Cells/G2GridCellHeader.h"
#include "src/tables/G2Grid/Cells/G2GridCellMarketData.h"
#include "src/tables/G2Grid/G2Grid.h"
#include "src/tables/G2Grid/G2GridCellDataModel.h"
#include "src/tables/G2Grid/G2GridCellStyleManager.h"
#include "src/tables/G2Grid/G2GridDataSource.h"
#include "src/tables/G2Grid/G2GridNotFound.h"
#include "src/tables/G2Grid/G2GridSizeManager.h"
#include "src/tables/G2Grid/G2GridView.h"
#include "src/tables/G2Grid/G2GridViewIndexPath.h"

using platform::ui::IndexPath;

std::shared_ptr<G2GridDataProvider> G2GridDataProvider::create(std::weak_ptr<G2Grid> grid, std::weak_ptr<G2GridDataSource> dataSource,
                                                               std::shared_ptr<G2GridSizeManager> sizeManager,
                                                               std::shared_ptr<G2GridStyle> style) {
    return std::make_shared<G2GridDataProvider>(std::move(grid), std::move(dataSource), std::move(sizeManager), std::move(style));
}

// The style is not kept here: it goes straight to the style manager. The size manager is shared
// and may be null, which the sizing methods test for.
G2GridDataProvider::G2GridDataProvider(std::weak_ptr<G2Grid> grid, std::weak_ptr<G2GridDataSource> dataSource,
                                       std::shared_ptr<G2GridSizeManager> sizeManager, std::shared_ptr<G2GridStyle> style)
    : dataSource_(std::move(dataSource)),
      grid_(std::move(grid)),
      sizeManager_(std::move(sizeManager)),
      styleManager_(G2GridCellStyleManager::create(std::move(style))) {}

G2GridDataProvider::~G2GridDataProvider() = default;

// The pointer is needed twice, so it is copied into the member first and moved only on its last
// use. Setting one without the other would have cells and widths come from different sources.
void G2GridDataProvider::setDataSource(std::weak_ptr<G2GridDataSource> dataSource) {
    dataSource_ = dataSource;
    if (sizeManager_) sizeManager_->setDataSource(std::move(dataSource));
}

// Only the measured widths are refreshed. Cell data is not cached here, so the next question reads
// it from the source anyway.
void G2GridDataProvider::reloadData() {
    if (sizeManager_) sizeManager_->reloadData();
}

// The fallback is a real 0, not an empty optional, so the view gets a definite answer of no
// sections.
std::optional<std::uint32_t> G2GridDataProvider::numberOfSectionsInGridView(G2GridView&) {
    auto source = dataSource();
    auto g = grid();
    return source && g ? source->numberOfSectionsForGrid(*g) : 0;
}

// An empty row path asks for the top-level rows, and the path is passed on untouched.
std::uint32_t G2GridDataProvider::numberOfSubRowsForRow(G2GridView&, const IndexPath& row, std::uint32_t section) {
    auto source = dataSource();
    auto g = grid();
    return source && g ? source->numberOfSubRowsForRow(*g, row, section) : 0;
}

std::optional<std::uint32_t> G2GridDataProvider::numberOfColumnsForBaseGridView(G2GridView&) {
    auto source = dataSource();
    auto g = grid();
    return source && g ? source->numberOfColumnsForGrid(*g) : 0;
}

std::optional<double> G2GridDataProvider::widthForColumn(G2GridView&, std::uint32_t column) {
    auto source = dataSource();
    auto g = grid();
    if (!source || !g) return 0.0;
    // Zero from the size manager means it has no width to offer, and the source's own width is
    // used instead. A measured 84 wins over a source width of 100; a measured 0 gives 100.
    const double width = sizeManager_ ? sizeManager_->widthForColumn(*g, column) : 0;
    return width != 0 ? width : source->widthForColumn(*g, column);
}

std::optional<double> G2GridDataProvider::heightForRow(G2GridView&, const IndexPath& row, std::uint32_t section) {
    auto source = dataSource();
    auto g = grid();
    if (!source || !g) return 0.0;
    // Same rule as for widths: a height of 0 sends the question to the source.
    const double height = sizeManager_ ? sizeManager_->heightForRow(*g, row, section) : 0;
    return height != 0 ? height : source->heightForRow(*g, row, section);
}

// There is no fallback to the source here: without a size manager the header has no height.
std::optional<double> G2GridDataProvider::heightForSectionHeaderInSection(G2GridView&, std::uint32_t section) {
    auto g = grid();
    return g && sizeManager_ ? sizeManager_->heightForSectionHeaderInSection(*g, section) : 0.0;
}

std::optional<std::uint32_t> G2GridDataProvider::numberOfHeaderRowsInGridView(G2GridView&) {
    auto source = dataSource();
    auto g = grid();
    return source && g ? source->numberOfHeaderRowsForGrid(*g) : 0;
}

std::optional<std::uint32_t> G2GridDataProvider::numberOfColumnsInHeaderRow(G2GridView&, std::uint32_t headerRow) {
    auto source = dataSource();
    auto g = grid();
    return source && g ? source->numberOfColumnsInHeaderRow(*g, headerRow) : 0;
}

// The fallback is 1 rather than 0, since a header cell covers at least its own column.
std::optional<std::uint32_t> G2GridDataProvider::spansNumberOfColumnsForCellIndex(G2GridView&, std::uint32_t cellIndex,
                                                                                  std::uint32_t headerRow) {
    auto source = dataSource();
    auto g = grid();
    return source && g ? source->numberOfSpannedColumnsForCellIndex(*g, cellIndex, headerRow) : 1;
}

std::optional<double> G2GridDataProvider::heightOfGridHeaderRow(G2GridView&, std::uint32_t headerRow) {
    auto source = dataSource();
    auto g = grid();
    return source && g ? source->heightForGridHeaderRow(*g, headerRow) : 0.0;
}

std::shared_ptr<G2GridViewCell> G2GridDataProvider::cellForItemAtGridViewIndexPath(G2GridView& gridView,
                                                                                    const G2GridViewIndexPath& p) {
    auto source = dataSource();
    auto g = grid();
    if (!source || !g) return nullptr;
    auto data = source->cellDataAtIndexPath(*g, p);
    // An empty model stands in for missing data, so the position still gets a cell and the steps
    // below need no null tests.
    if (!data) data = G2GridCellDataModel::create();
    // The limit is written into the model before the cell is dequeued and set up from it. A source
    // that gives no limit leaves the model's own value.
    if (auto bars = source->maximumNewsHeatBars()) data->maxBars = *bars;
    auto cell = G2GridCell::dequeueCellFromGridView(gridView, data, p);
    if (!cell) return nullptr;
    // Setup comes before styling, so the style is applied to a cell that already has its content.
    cell->setupWithDataModel(data, p.column(), p.rowPath());
    styleManager_->styleCell(*cell, *data, p.column(), p.rowPath());
    // The border flag goes into the model already handed to the cell, and must be set before the
    // border call, which is not given the model itself. No answer from the source counts as no
    // strong border.
    data->strongBottomBorder = source->strongBottomBorderForRow(*g, p.rowPath(), p.section()).value_or(false);
    styleManager_->configureBorderForMarketDataGridCell(*cell, p.column(), p.rowPath());
    return cell;
}

std::shared_ptr<platform::ui::View> G2GridDataProvider::viewForSectionHeaderInSection(G2GridView& gridView, std::uint32_t section) {
    auto source = dataSource();
    auto g = grid();
    if (!source || !g) return nullptr;
    auto data = source->dataForSectionHeaderCellInSection(*g, section);
    if (!data) data = G2GridCellDataModel::create();
    // The cast gives null for a header of another class as well as for no header, and both end in
    // a null view.
    auto header = std::dynamic_pointer_cast<G2GridCellMarketData>(
        gridView.dequeueReusableSectionHeaderWithReuseIdentifier(G2GridCellMarketData::identifier(), section));
    if (!header) return nullptr;
    styleManager_->styleSectionHeader(*header, *data);
    return header;
}

// Alignment is chosen in three steps: a cell over two or more columns is centred, the first cell
// is left-aligned, and the others follow the data beneath them. The span test comes first, so a
// first cell that spans is centred too.
std::shared_ptr<platform::ui::View> G2GridDataProvider::viewForColumnHeaderAtCellIndex(G2GridView& gridView, std::uint32_t cellIndex,
                                                                                       std::uint32_t headerRow) {
    auto source = dataSource();
    auto g = grid();
    if (!source || !g) return nullptr;
    auto data = source->dataForHeaderCellAtCellIndex(*g, cellIndex, headerRow);
    auto header = std::dynamic_pointer_cast<G2GridCellHeader>(
        gridView.dequeueReusableColumnHeaderCellWithReuseIdentifier(G2GridCellHeader::identifier(), cellIndex, headerRow));
    if (!header) return nullptr;
    if (source->numberOfSpannedColumnsForCellIndex(*g, cellIndex, headerRow) >= 2) {
        header->setTextAlignment(platform::ui::TextAlignment::Center);
    } else if (cellIndex == 0) {
        header->setTextAlignment(platform::ui::TextAlignment::Left);
    } else {
        // A cell's index and its column differ once an earlier cell spans: with spans 2 and 1,
        // cell 1 stands over column 2. The source does the translation.
        const std::uint32_t column = source->columnForHeaderCellIndex(*g, cellIndex, headerRow);
        if (column != kG2GridNotFound) {
            // Row 0 of section 0 stands for the whole column, so a header lines up with the first
            // value under it.
            auto first = source->cellDataAtIndexPath(*g, G2GridViewIndexPath(column, IndexPath{0}, 0));
            if (first) header->setTextAlignment(G2GridCellStyleManager::contentAlignmentForGridCellData(*first));
        }
    }
    header->setupCellWithDataModel(data);
    styleManager_->styleColumnHeader(*header);
    return header;
}
