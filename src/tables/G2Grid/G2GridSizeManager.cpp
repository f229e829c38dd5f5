/*
 * Measures how wide each grid column must be for its contents and shares spare view width among
 * the columns. A raw width comes from the widest cell at any depth of rows and the header texts,
 * is capped and padded, and is then cached by column. The sum of raw widths is kept beside the
 * cache, and the adjusted width depends on both, so they must be rebuilt together whenever the
 * data changes. Heights are not measured but passed through from the data source.
 */
#include "src/tables/G2Grid/G2GridSizeManager.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/View.h"
#include "src/tables/G2Grid/Cells/G2GridUI.h"
#include "src/tables/G2Grid/G2Grid.h"
#include "src/tables/G2Grid/G2GridCellDataModel.h"
#include "src/tables/G2Grid/G2GridDataSource.h"
#include "src/tables/G2Grid/G2GridStyle.h"
#include "src/tables/G2Grid/G2GridTunables.h"
#include "src/tables/G2Grid/G2GridViewIndexPath.h"
#include "src/theme/Categories/NSStringF2Sizing.h"

using platform::ui::Size;

std::shared_ptr<G2GridSizeManager> G2GridSizeManager::create(std::weak_ptr<G2Grid> grid, std::weak_ptr<platform::ui::View> view,
                                                             std::weak_ptr<G2GridDataSource> dataSource,
                                                             std::shared_ptr<G2GridStyle> style) {
    return std::make_shared<G2GridSizeManager>(std::move(grid), std::move(view), std::move(dataSource), std::move(style));
}

// Measuring starts here, so source and grid should already be alive. If either is not, the column
// count and total stay 0 until the next reload.
G2GridSizeManager::G2GridSizeManager(std::weak_ptr<G2Grid> grid, std::weak_ptr<platform::ui::View> view,
                                     std::weak_ptr<G2GridDataSource> dataSource, std::shared_ptr<G2GridStyle> style)
    : view_(std::move(view)), dataSource_(std::move(dataSource)), grid_(std::move(grid)), style_(std::move(style)) {
    populateCache();
}

void G2GridSizeManager::setDataSource(std::weak_ptr<G2GridDataSource> dataSource) {
    dataSource_ = std::move(dataSource);
    // The old widths must go first, or populateCache would find them and add up the previous
    // source's columns.
    bustCache();
    populateCache();
}

void G2GridSizeManager::reloadData() {
    bustCache();
    populateCache();
}

void G2GridSizeManager::bustCache() { cachedRawWidths_.clear(); }

void G2GridSizeManager::populateCache() {
    auto source = dataSource();
    auto grid = grid_.lock();
    numberOfColumns_ = source && grid ? source->numberOfColumnsForGrid(*grid) : 0;
    double total = 0;
    // Measuring each column for the total also fills the cache, so later width questions need no
    // new walk through the rows.
    for (std::uint32_t c = 0; c < numberOfColumns_; ++c) total += widthForCellAtColumnIndex(c);
    totalColumnsWidth_ = total;
}

double G2GridSizeManager::widthForColumn(G2Grid& grid, std::uint32_t column) {
    (void)grid;
    // The locked pointer keeps the view alive while its raw pointer is in use. Without a view the
    // available width is 0 and the raw width is merely rounded.
    auto view = view_.lock();
    return std::floor(widthForCellAtColumnIndex(column, view.get()) + 0.5);
}

double G2GridSizeManager::widthForCellAtColumnIndex(std::uint32_t column, const platform::ui::View* parentView) {
    return adjustedWidthForCellAtColumnIndex(column, parentView ? parentView->frame().width() : 0);
}

double G2GridSizeManager::adjustedWidthForCellAtColumnIndex(std::uint32_t column, double totalAvailableWidth) {
    double w = widthForCellAtColumnIndex(column);
    // Measured against the raw total, so the spare width is negative when the columns are wider
    // than the view; they then keep their raw widths.
    const double spare = totalAvailableWidth - totalColumnsWidth_;
    auto source = dataSource();
    auto grid = grid_.lock();
    const std::uint32_t n = source && grid ? source->numberOfColumnsForGrid(*grid) : 0;
    // Each column gets an equal share. The small deduction makes an exact half round down in
    // widthForColumn: four columns of 75 in a view of 302 get 75.499 and become 75, where 75.5
    // would become 76 and make 304 in all.
    if (spare > 0 && n > 0) w += spare / n - 0.001;
    return w;
}

double G2GridSizeManager::widthForCellAtColumnIndex(std::uint32_t column) {
    auto cached = cachedRawWidths_.find(column);
    if (cached != cachedRawWidths_.end()) return cached->second;
    auto source = dataSource();
    auto grid = grid_.lock();
    // This 0 is not cached, so the column is measured properly once source, grid and style are
    // there.
    if (!source || !grid || !style_) return 0;
    const double maxWidth = column == 0 ? style_->widthMaxForSecurityColumn() : style_->widthMaxForDataColumn();
    double w = 0;
    const std::uint32_t sections = source->numberOfSectionsForGrid(*grid);
    // The empty path is the root above a section's top-level rows, so one call covers the whole
    // section.
    for (std::uint32_t s = 0; s < sections; ++s) w = std::max(w, maxWidthForAllSubRowsOfRow(IndexPath{}, column, s));
    // The cap applies to the data before headers are looked at. With a cap of 100, cells 130 wide
    // count as 100.
    w = std::min(w, maxWidth);
    const auto font = style_->fontHeader();
    const std::uint32_t headerRows = source->numberOfHeaderRowsForGrid(*grid);
    for (std::uint32_t h = 0; h < headerRows && font; ++h) {
        // A header over several columns says nothing about the width of one of them, so it is left
        // out.
        if (source->spannedColumnsRangeForColumn(*grid, column, h).length >= 2) continue;
        const std::string text = formattedStringForHeaderCellAtRow(h, column);
        // The text is measured with word wrap inside the column's cap, so a long header does not
        // ask for its full single-line width.
        const Size size = NSStringF2Sizing::sizeWithFont(text, *font, Size{maxWidth, kG2GridTunableHeaderRowHeight},
                                                         platform::ui::LineBreakMode::WordWrap, 0);
        if (size.width > w) w = std::ceil(size.width);
    }
    // The first row's type decides for the whole column. This limit comes after the headers, so it
    // can cut a width that a header asked for.
    if (auto first = source->cellDataAtIndexPath(*grid, G2GridViewIndexPath(column, IndexPath{0}, 0)); first && first->type == 2) {
        w = std::min(w, kG2GridTunableMultiLineCellMaxRawWidth);
    }
    // Padding is added after every cap: a content width of 100 with a padding of 4 is cached as
    // 108.
    w += 2 * style_->widthColumnPadding();
    cachedRawWidths_[column] = w;
    return w;
}

// Walks the row and all its descendants, whether open or closed, so opening a row does not change
// the column's width. The root path has no cell of its own and starts at 0. The result is rounded
// up, so 41.2 gives 42.
double G2GridSizeManager::maxWidthForAllSubRowsOfRow(const IndexPath& row, std::uint32_t column, std::uint32_t section) {
    auto source = dataSource();
    auto grid = grid_.lock();
    if (!source || !grid) return 0;
    double w = row.empty() ? 0 : sizeForDataCellAtRow(row, column, section).width;
    const std::uint32_t subRows = source->numberOfSubRowsForRow(*grid, row, section);
    for (std::uint32_t i = 0; i < subRows; ++i) w = std::max(w, maxWidthForAllSubRowsOfRow(row.appending(i), column, section));
    return std::ceil(w);
}

Size G2GridSizeManager::sizeForDataCellAtRow(const IndexPath& row, std::uint32_t column, std::uint32_t section) {
    auto source = dataSource();
    auto grid = grid_.lock();
    if (!source || !grid) return {0, 0};
    auto data = source->cellDataAtIndexPath(*grid, G2GridViewIndexPath(column, row, section));
    if (!data) return {0, 0};
    Size size = data->rawSize;
    // Just the first column is indented by nesting: a cell at depth 2 needs its own width plus two
    // indents.
    if (column == 0) size.width += data->indentDepth * kG2GridTunableRowNestingIndentNormal;
    return size;
}

// Adds up spans until they pass the column. With spans 1, 2 and 1, column 2 lies in cell 1, which
// covers columns 1 and 2, and column 3 lies in cell 2. A column beyond the last span gets its own
// index back.
std::uint32_t G2GridSizeManager::headerCellIndexOverColumn(std::uint32_t column, std::uint32_t headerRow) {
    auto source = dataSource();
    auto grid = grid_.lock();
    if (!source || !grid) return column;
    const std::uint32_t cells = source->numberOfColumnsInHeaderRow(*grid, headerRow);
    std::uint32_t first = 0;
    for (std::uint32_t k = 0; k < cells; ++k) {
        const std::uint32_t span = source->numberOfSpannedColumnsForCellIndex(*grid, k, headerRow);
        if (column < first + span) return k;
        first += span;
    }
    return column;
}

std::string G2GridSizeManager::formattedStringForHeaderCellAtRow(std::uint32_t headerRow, std::uint32_t column) {
    auto source = dataSource();
    auto grid = grid_.lock();
    if (!source || !grid) return {};
    // With spanning cells in the row, the cell over the column is not the one with the column's
    // index: count spans to find it.
    auto data = source->dataForHeaderCellAtCellIndex(*grid, headerCellIndexOverColumn(column, headerRow), headerRow);
    // Measures the text as textForHeader returns it, not the model's raw string. Missing data
    // gives an empty text.
    return data ? G2GridUI::textForHeader(data->stringValue) : std::string();
}

// Uses the caller's grid rather than the stored one, so just the source has to be alive.
double G2GridSizeManager::heightForRow(G2Grid& grid, const IndexPath& row, std::uint32_t section) {
    auto source = dataSource();
    return source ? source->heightForRow(grid, row, section) : 0;
}

double G2GridSizeManager::heightForSectionHeaderInSection(G2Grid& grid, std::uint32_t section) {
    auto source = dataSource();
    return source ? source->heightForSectionHeaderInSection(grid, section) : 0;
}
