/*
 * Presents a wrapped market grid with its fixed rows moved under the headers, its top-group rows
 * turned into section headers and its remaining rows in a sortable order. The constructor splits
 * the wrapped rows once into m_noSortRowMap and m_fixedRowMap, and sorting only replaces m_rowMap,
 * a list of wrapped row numbers in display order. A cell request goes from section and row to a
 * display row, then through the row map to the wrapped row. Display rows from dataRows() upward
 * stand for the fixed rows, which is how header requests reach them.
 */
#include "src/datagrid/marketview/F2ExtendedMarketViewData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/datagrid/marketview/CellExtended.h"
#include "src/datagrid/marketview/F2MarketViewData.h"

namespace {

bool hasFixedNumber(const F2GridCellData& cell) {
    auto fixed = cell.cellPropertyForKey("fixed");
    // The presence of a number counts, not its value. The wrapped model leaves out a property
    // number of 0, so a "fixed" of 0 does not mark a row.
    return fixed && fixed->numberValue.has_value();
}

int compareTextsCaseInsensitively(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    // A missing text compares as an empty one. The conditional yields a temporary string, and
    // binding it to a const reference keeps it alive until the function returns.
    const std::string& x = a ? *a : std::string();
    const std::string& y = b ? *b : std::string();
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i) {
        // tolower is undefined for negative values other than EOF, so bytes above 127 must go
        // through unsigned char first.
        const int cx = std::tolower(static_cast<unsigned char>(x[i]));
        const int cy = std::tolower(static_cast<unsigned char>(y[i]));
        if (cx != cy) return cx < cy ? -1 : 1;
    }
    // When one text is the start of the other, the shorter sorts first: "Ab" against "abc" is
    // equal over two characters and gives -1.
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

// Where a cell sorts: 0 a number of a numeric type, 1 such a cell holding NaN, 2 anything else.
int sortClass(const F2GridCellData& cell) {
    if (!cell.isNumericTypeAndData()) return 2;
    return std::isnan(*cell.numberValue) ? 1 : 0;
}

// Whether a sorts before b: a strict weak order whatever the cells hold.
bool sortsBefore(const F2GridCellData& a, const F2GridCellData& b, std::int32_t sortType) {
    const int classA = sortClass(a);
    const int classB = sortClass(b);
    // Decided before the direction is looked at, which keeps numbers ahead of NaN and NaN ahead of
    // texts in descending order too.
    if (classA != classB) return classA < classB;
    // Every sort type other than the two ascending ones sorts downwards.
    const bool descending = sortType != GridSortTypeRelativeAscending && sortType != GridSortTypeAbsoluteAscending;
    // NaN cells count as equal to each other, so the stable sort leaves them in server order.
    if (classA == 1) return false;
    if (classA == 0) {
        double x = *a.numberValue;
        double y = *b.numberValue;
        if (sortType == GridSortTypeAbsoluteAscending || sortType == GridSortTypeAbsoluteDescending) {
            x = std::fabs(x);
            y = std::fabs(y);
        }
        // Descending swaps the operands instead of negating the result. Negating would make equal
        // numbers sort before each other, which std::stable_sort does not allow.
        return descending ? y < x : x < y;
    }
    const int order = compareTextsCaseInsensitively(a.stringValue, b.stringValue);
    return descending ? order > 0 : order < 0;
}

}  // namespace

std::shared_ptr<F2ExtendedMarketViewData> F2ExtendedMarketViewData::create(std::shared_ptr<F2MarketViewData> internal) {
    return std::make_shared<F2ExtendedMarketViewData>(std::move(internal));
}

F2ExtendedMarketViewData::F2ExtendedMarketViewData(std::shared_ptr<F2MarketViewData> internal) : m_internal(std::move(internal)) {
    // m_rowMap stays unset here, so until the first sort dataForDataCellAtRow reads
    // m_noSortRowMap.
    setupRowMaps();
}

F2ExtendedMarketViewData::~F2ExtendedMarketViewData() = default;

// Splits the wrapped rows by their first cell. It appends without clearing, so it must run only
// once, and the maps describe the wrapped model as it was at construction. For the rows group, a,
// fixed, group, b the result is m_noSortRowMap {0, 1, 3, 4}, m_fixedRowMap {2} and m_sections {0,
// 2}.
void F2ExtendedMarketViewData::setupRowMaps() {
    if (!m_internal) return;
    const int rows = m_internal->dataRows();
    for (int row = 0; row < rows; ++row) {
        auto first = m_internal->unmeasuredDataForDataCellAtRow(row, 0);
        const bool fixed = hasFixedNumber(*first);
        // Tested before the top-group flag, so a fixed top-group row opens no section.
        if (fixed) {
            m_fixedRowMap.push_back(row);
        } else {
            // A section opens at the top-group row's place among the rows shown as data rows.
            if (first->isInTopGroup) m_sections.push_back(static_cast<int>(m_noSortRowMap.size()));
            m_noSortRowMap.push_back(row);
        }
    }
}

void F2ExtendedMarketViewData::sortWithSortOptions(GridSortOptions options) {
    if (options.sortOption == m_sortOptions.sortOption && options.sortType == m_sortOptions.sortType) {
        const bool sameColumn = options.sortColumn == m_sortOptions.sortColumn;
        m_sortOptions = options;
        // m_rowMap is tested as well because the first request may equal the default options; it
        // must still build the map.
        if (sameColumn && m_rowMap) return;
    }
    m_sortOptions = options;
    applySort();
}

// Rebuilds m_rowMap from the wrapped model and m_sortOptions, never from the previous order, so
// one sort does not influence the next. m_sections is left as it is.
void F2ExtendedMarketViewData::applySort() {
    ++m_sortsApplied;
    // Without a model, a sort option or a column inside the grid, the rows go back to server
    // order. This reset counts in m_sortsApplied too.
    if (!m_internal || m_sortOptions.sortOption == GridSortOptionNone || m_sortOptions.sortColumn < 0 ||
        m_sortOptions.sortColumn >= m_internal->dataColumns()) {
        m_rowMap = m_noSortRowMap;
        return;
    }
    std::vector<CellExtended> entries;
    entries.reserve(m_noSortRowMap.size());
    std::int32_t k = 0;
    // m_fixedRowMap is in ascending order, so one index moving along with row finds the fixed rows
    // without a search.
    std::size_t nextFixed = 0;
    const int rows = m_internal->dataRows();
    for (int row = 0; row < rows; ++row) {
        // Fixed rows show as header rows: they take no part in the data rows' order.
        const bool fixedRow = nextFixed < m_fixedRowMap.size() && m_fixedRowMap[nextFixed] == row;
        if (fixedRow) ++nextFixed;
        // Read for fixed rows too, because a fixed top-group row still has to advance k for the
        // rows after it.
        auto cell = m_internal->unmeasuredDataForDataCellAtRow(row, m_sortOptions.sortColumn);
        // The key keeps groups apart in a sort within groups. The rows group, a, b, group, c get
        // 2, 3, 3, 5 and 6, so each group row stays ahead of its own rows and behind those of the
        // group before. Rows ahead of the first group get 0.
        std::int32_t section = k;
        if (cell->isInTopGroup) {
            section = k + 2;
            k += 3;
        } else if (hasFixedNumber(*cell)) {
            // A row whose cell in the sorted column holds a "fixed" number comes after the other
            // rows of its group.
            section = k + 1;
        }
        if (!fixedRow) entries.push_back(CellExtended{row, section, std::move(cell)});
    }
    const bool withinGroups = m_sortOptions.sortOption == GridSortOptionWithinGroups;
    const std::int32_t sortType = m_sortOptions.sortType;
    // The stable sort is what keeps equal cells in server order, since the comparison has no
    // tie-breaker of its own.
    std::stable_sort(entries.begin(), entries.end(), [withinGroups, sortType](const CellExtended& a, const CellExtended& b) {
        if (withinGroups && a.section != b.section) return a.section < b.section;
        return sortsBefore(*a.cell, *b.cell, sortType);
    });
    std::vector<int> map;
    map.reserve(entries.size());
    for (const CellExtended& entry : entries) map.push_back(entry.originalRow);
    m_rowMap = std::move(map);
}

int F2ExtendedMarketViewData::headerRows() { return headerRowsWithoutFixedRows() + static_cast<int>(m_fixedRowMap.size()); }
int F2ExtendedMarketViewData::headerColumns() { return m_internal ? m_internal->headerColumns() : 0; }
// Fixed rows are not counted here; headerRows adds them instead.
int F2ExtendedMarketViewData::dataRows() { return static_cast<int>(m_noSortRowMap.size()); }
int F2ExtendedMarketViewData::dataColumns() { return m_internal ? m_internal->dataColumns() : 0; }
float F2ExtendedMarketViewData::widthForColumn(unsigned column) { return m_internal ? m_internal->widthForColumn(column) : 0; }

std::shared_ptr<F2GridCellData> F2ExtendedMarketViewData::dataForHeaderCellAtRow(int row, int column) {
    const int trueRows = headerRowsWithoutFixedRows();
    if (row < trueRows) return m_internal ? m_internal->dataForHeaderCellAtRow(row, column) : nullptr;
    // Past the real header rows come the fixed ones. With 2 real header rows and 10 data rows,
    // header row 3 becomes row 11, which dataForDataCellAtFixedRow reads as the second fixed row.
    return dataForDataCellAtFixedRow(rowNumForFixedRowFromHeaderRowNum(row), column);
}

std::shared_ptr<F2GridCellData> F2ExtendedMarketViewData::dataForDataCellAtRow(int row, int column) {
    if (!m_internal) return nullptr;
    if (row >= dataRows()) return dataForDataCellAtFixedRow(row, column);
    // Before any sort the server order serves as the map. Both maps have dataRows() entries, so a
    // row that falls outside is a negative one and goes to the wrapped model unchanged.
    const std::vector<int>& map = m_rowMap ? *m_rowMap : m_noSortRowMap;
    const int wrapped = row >= 0 && static_cast<std::size_t>(row) < map.size() ? map[row] : row;
    return m_internal->dataForDataCellAtRow(wrapped, column);
}

unsigned F2ExtendedMarketViewData::columnsForHeaderRow(unsigned headerRow) {
    if (static_cast<int>(headerRow) < headerRowsWithoutFixedRows()) return m_internal->columnsForHeaderRow(headerRow);
    return static_cast<unsigned>(std::max(0, dataColumns()));
}

F2GridColumnRange F2ExtendedMarketViewData::dataColumnRangeForHeaderRow(unsigned headerRow, unsigned column) {
    if (static_cast<int>(headerRow) < headerRowsWithoutFixedRows()) return m_internal->dataColumnRangeForHeaderRow(headerRow, column);
    // A fixed row has one cell per data column, each standing over just that column.
    return F2GridColumnRange{column, 1};
}

std::optional<std::vector<std::size_t>> F2ExtendedMarketViewData::rowPathForDataRow(int row) {
    return m_internal ? m_internal->rowPathForDataRow(row) : std::nullopt;
}

std::optional<int> F2ExtendedMarketViewData::maximumNewsHeatBars() {
    return m_internal ? m_internal->maximumNewsHeatBars() : std::nullopt;
}

std::shared_ptr<platform::ui::Image> F2ExtendedMarketViewData::imageForImageCellWithText(const std::string& text) {
    return m_internal ? m_internal->imageForImageCellWithText(text) : nullptr;
}

std::optional<std::shared_ptr<F2GridCellData>> F2ExtendedMarketViewData::dataForDataCellAtIndexPath(const platform::ui::IndexPath& path) {
    // Despite the name, the result is a display row and not a wrapped one; dataForDataCellAtRow
    // still has to send it through the row map.
    const int row = originalRowNumberForRow(static_cast<int>(IndexPathF2GridView::gridRow(path)),
                                            static_cast<int>(IndexPathF2GridView::gridSection(path)));
    return dataForDataCellAtRow(row, static_cast<int>(IndexPathF2GridView::gridColumn(path)));
}

int F2ExtendedMarketViewData::rowNumForFixedRowFromHeaderRowNum(int headerRow) {
    return headerRow + dataRows() - headerRowsWithoutFixedRows();
}

int F2ExtendedMarketViewData::headerRowsWithoutFixedRows() { return m_internal ? m_internal->headerRows() : 0; }

std::shared_ptr<F2GridCellData> F2ExtendedMarketViewData::dataForDataCellAtFixedRow(int row, int column) {
    // Taken straight from m_fixedRowMap, so sorting does not move the fixed rows.
    const int position = row - dataRows();
    if (!m_internal || position < 0 || static_cast<std::size_t>(position) >= m_fixedRowMap.size()) return nullptr;
    return m_internal->dataForDataCellAtRow(m_fixedRowMap[position], column);
}

// A grid without top-group rows still needs one section to hold its rows.
unsigned F2ExtendedMarketViewData::numberOfSections() { return std::max<unsigned>(1, static_cast<unsigned>(m_sections.size())); }

unsigned F2ExtendedMarketViewData::numberOfRowsForGridView(F2GridView*, unsigned section) {
    if (m_sections.empty()) return static_cast<unsigned>(dataRows());
    if (section >= m_sections.size()) return 0;
    const int start = m_sections[section];
    const int end = section + 1 == m_sections.size() ? dataRows() : m_sections[section + 1];
    // The top-group row itself is the section's header and is not counted. With m_sections {0, 2}
    // and 4 data rows, both sections have 1 row.
    return static_cast<unsigned>(std::max(0, end - start - 1));
}

bool F2ExtendedMarketViewData::sectionHasHeaderView(unsigned section) { return section < m_sections.size(); }

int F2ExtendedMarketViewData::rowNumForSection(int section) {
    if (section < 0 || static_cast<std::size_t>(section) >= m_sections.size()) return 0;
    // This is the display row of the top-group row, whose cells the section header shows. The 0
    // for an unknown section cannot be told apart from a first section starting at row 0.
    return m_sections[section];
}

int F2ExtendedMarketViewData::originalRowNumberForRow(int row, int section) {
    if (m_sections.empty() || section < 0 || static_cast<std::size_t>(section) >= m_sections.size()) return row;
    // Skips the rows ahead of the section and its top-group row: with m_sections {0, 2}, row 0 of
    // section 1 is display row 3.
    return row + m_sections[section] + 1;
}
