/*
 * Puts a sortable row order over a wrapped grid without changing that grid. Construction splits
 * the wrapped row numbers into fixed rows and the others and notes where groups start; applySort
 * then builds rowMap_, a reordering of the others, through which data rows are read. Three
 * numberings meet here: a row within a section, a row of this grid (fixed rows follow the data
 * rows), and a row of the wrapped grid. The split is made once, so a wrapped grid whose rows
 * change needs a new object.
 */
#include "src/analysts/ui/F2ANRMarketViewData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/datagrid/marketview/F2MarketViewData.h"

namespace {

bool hasNumberProperty(const F2GridCellData& cell, const char* key) {
    auto property = cell.cellPropertyForKey(key);
    return property && property->numberValue.has_value();
}

// Active when "active" is absent, or present with a number.
bool isActive(const F2GridCellData& cell) {
    auto property = cell.cellPropertyForKey("active");
    // A property that is present but holds no number is what makes a row inactive.
    return !property || property->numberValue.has_value();
}

std::string upper(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Absent text counts as empty and so sorts before other text; when one text is the start of the
// other, the shorter comes first, as "ab" before "abc".
int compareCaseInsensitively(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    const std::string& x = a ? *a : std::string();
    const std::string& y = b ? *b : std::string();
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int cx = std::tolower(static_cast<unsigned char>(x[i]));
        const int cy = std::tolower(static_cast<unsigned char>(y[i]));
        if (cx != cy) return cx < cy ? -1 : 1;
    }
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

// A NaN on either side makes both tests false and so compares as equal.
int compareNumbers(double x, double y) { return x < y ? -1 : (y < x ? 1 : 0); }

double number(const F2GridCellData& cell) { return cell.numberValue.value_or(0); }

}  // namespace

std::shared_ptr<F2ANRMarketViewData> F2ANRMarketViewData::create(std::shared_ptr<F2MarketViewData> internal) {
    return std::make_shared<F2ANRMarketViewData>(std::move(internal));
}

F2ANRMarketViewData::F2ANRMarketViewData(std::shared_ptr<F2MarketViewData> internal) : internal_(std::move(internal)) {
    // setupRowMaps uses internal_ unchecked, so a null grid must leave here, with empty maps and
    // no recommendation column.
    if (!internal_) return;
    const int columns = internal_->headerColumns();
    for (int column = 0; column < columns; ++column) {
        auto header = internal_->dataForHeaderCellAtRow(0, column);
        if (header && header->stringValue && upper(*header->stringValue) == "RECOMMENDATION") {
            recommendationsColumnIndex_ = column;
            break;
        }
    }
    setupRowMaps();
}

F2ANRMarketViewData::~F2ANRMarketViewData() = default;

// Wrapped rows group, fixed, data, group, data (0 to 4) give fixedRowMap_ {1}, noSortRowMap_ {0,
// 2, 3, 4} and sections_ {0, 2}. The size is taken before the push, so a section holds the
// position its group row is about to get.
void F2ANRMarketViewData::setupRowMaps() {
    const int rows = internal_->dataRows();
    for (int row = 0; row < rows; ++row) {
        auto first = internal_->unmeasuredDataForDataCellAtRow(row, 0);
        if (hasNumberProperty(*first, "fixed")) {
            fixedRowMap_.push_back(row);
            continue;
        }
        if (first->isInTopGroup) sections_.push_back(static_cast<int>(noSortRowMap_.size()));
        noSortRowMap_.push_back(row);
    }
}

void F2ANRMarketViewData::sortWithSortOptions(GridSortOptions options) {
    // The rowMap_ test lets the first call sort even when the options equal the default ones.
    // Changing alwaysSort_ alone does not get past this line; applySort must then be called
    // directly.
    if (options == sortOptions_ && rowMap_) return;
    sortOptions_ = options;
    applySort();
}

void F2ANRMarketViewData::applySort() {
    ++sortsApplied_;
    const int columns = dataColumns();
    const int sortColumn = sortOptions_.sortColumn;
    // Without a usable column or sort option the server order is stored as the map, so rowMap_
    // still has a value afterwards. alwaysSort_ overrides the column test and the option test, but
    // not a missing grid.
    if (!internal_ || ((sortColumn >= columns || sortColumn < 0) && !alwaysSort_) ||
        (sortOptions_.sortOption == GridSortOptionNone && !alwaysSort_)) {
        rowMap_ = noSortRowMap_;
        return;
    }
    auto header = internal_->dataForHeaderCellAtRow(0, sortColumn);
    const bool dateColumn = header && header->stringValue && (*header->stringValue == "Date" || *header->stringValue == "As of");
    const bool ascending = sortOptions_.sortType == GridSortTypeRelativeAscending || sortOptions_.sortType == GridSortTypeAbsoluteAscending;
    // Server order already serves as the descending order of a date column, so no sort is needed
    // unless alwaysSort_ wants the bands applied.
    if (!ascending && dateColumn && !alwaysSort_) {
        rowMap_ = noSortRowMap_;
        return;
    }
    const int recommendation = recommendationsColumnIndex_;
    const bool recommendationCounts = recommendation >= 0 && recommendation < columns;
    // With the recommendations in column 2 of 6, sorting column 2 compares the cells of column 3.
    // If it is the last column, it is compared by its own cells.
    const int keyColumn = recommendationCounts && sortColumn == recommendation && recommendation + 1 < columns ? recommendation + 1 : sortColumn;
    std::vector<Cell> cells;
    cells.reserve(noSortRowMap_.size());
    // Bands number the stretches that rows may not leave. Rows before the first group get 0 when
    // active and 1 when inactive; the first group row gets 2 and raises band to 3, so its rows get
    // 3 or 4, and the next group row gets 5. sections_ is not rebuilt after a sort: its positions
    // hold because group rows keep their places, which requires the key cell and the first cell of
    // a row to agree on isInTopGroup.
    std::int32_t band = 0;
    const int rows = internal_->dataRows();
    for (int row = 0; row < rows; ++row) {
        // An out-of-range column reads the placeholder, like any cell outside the grid.
        auto key = internal_->unmeasuredDataForDataCellAtRow(row, keyColumn);
        const bool active = !recommendationCounts || isActive(*internal_->unmeasuredDataForDataCellAtRow(row, recommendation));
        Cell cell{row, 0, key};
        if (key->isInTopGroup) {
            cell.section = band + 2;
            band += 3;
        } else {
            cell.section = active ? band : band + 1;
        }
        // Fixed rows are dropped only here, after the band was worked out, so a fixed group row
        // still parts the rows around it.
        if (!hasNumberProperty(*internal_->unmeasuredDataForDataCellAtRow(row, 0), "fixed")) cells.push_back(std::move(cell));
    }
    stableMergeSort(cells, dateColumn ? dateSortComparator() : comparator());
    std::vector<int> map;
    map.reserve(cells.size());
    for (const Cell& cell : cells) map.push_back(cell.originalRow);
    rowMap_ = std::move(map);
}

F2ANRMarketViewData::Comparator F2ANRMarketViewData::comparator() const {
    // Copies are captured, so the returned function does not depend on this object or on later
    // option changes.
    const std::int32_t option = sortOptions_.sortOption;
    const std::int32_t type = sortOptions_.sortType;
    return [option, type](const Cell& a, const Cell& b) {
        if (a.section != b.section) return a.section < b.section ? -1 : 1;
        const F2GridCellData& x = *a.cell;
        const F2GridCellData& y = *b.cell;
        if (x.isNumeric() != y.isNumeric()) return 0;
        // Reached when alwaysSort_ forces a sort without an option: rows keep server order inside
        // each band, though inactive ones still move behind active ones.
        if (option == GridSortOptionNone) return 0;
        // Descending swaps the operands instead of reversing the result list, so ties keep server
        // order in both directions. For -5 and 3, relative ascending puts -5 first, while absolute
        // ascending compares 5 with 3 and puts 3 first.
        switch (type) {
            case GridSortTypeRelativeAscending:
                return y.isNumericTypeAndData() ? compareNumbers(number(x), number(y)) : compareCaseInsensitively(x.stringValue, y.stringValue);
            case GridSortTypeAbsoluteAscending:
                return y.isNumericTypeAndData() ? compareNumbers(std::fabs(number(x)), std::fabs(number(y)))
                                                : compareCaseInsensitively(x.stringValue, y.stringValue);
            case GridSortTypeAbsoluteDescending:
                return x.isNumericTypeAndData() ? compareNumbers(std::fabs(number(y)), std::fabs(number(x)))
                                                : compareCaseInsensitively(y.stringValue, x.stringValue);
            default:  // descending, and any other type
                return x.isNumericTypeAndData() ? compareNumbers(number(y), number(x)) : compareCaseInsensitively(y.stringValue, x.stringValue);
        }
    };
}

F2ANRMarketViewData::Comparator F2ANRMarketViewData::dateSortComparator() const {
    const bool reversed = sortOptions_.sortType == GridSortTypeRelativeAscending || sortOptions_.sortType == GridSortTypeAbsoluteAscending;
    return [reversed](const Cell& a, const Cell& b) {
        if (a.section != b.section) return a.section < b.section ? -1 : 1;
        // The cells' text is not read; the reply's row order stands for the date order. Rows 4, 5
        // and 6 of one band become 6, 5, 4 when reversed and stay put otherwise.
        if (!reversed || a.originalRow == b.originalRow) return 0;
        return a.originalRow > b.originalRow ? -1 : 1;
    };
}

// Merges neighbouring runs of 1, then 2, then 4 cells and so on. With 5 cells the fifth has no
// partner in the first two passes: middle and end are both cut to 5, and it is copied across
// unchanged. Lists of 0 or 1 cells skip the loop.
void F2ANRMarketViewData::stableMergeSort(std::vector<Cell>& cells, const Comparator& compare) {
    const std::size_t n = cells.size();
    std::vector<Cell> buffer(n);
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t start = 0; start < n; start += 2 * width) {
            const std::size_t middle = std::min(start + width, n);
            const std::size_t end = std::min(start + 2 * width, n);
            std::size_t left = start, right = middle, out = start;
            while (left < middle && right < end) {
                if (compare(cells[right], cells[left]) < 0) buffer[out++] = cells[right++];
                else buffer[out++] = cells[left++];
            }
            while (left < middle) buffer[out++] = cells[left++];
            while (right < end) buffer[out++] = cells[right++];
        }
        // The merged pass becomes the input of the next one; the old cells serve as scratch space,
        // in which each slot is overwritten.
        cells.swap(buffer);
    }
}

// Needs a non-null internal_; callers test it first.
std::shared_ptr<F2GridCellData> F2ANRMarketViewData::placeholder(int column) { return internal_->dataForDataCellAtRow(-1, column); }

int F2ANRMarketViewData::headerRows() { return headerRowsWithoutFixedRows() + static_cast<int>(fixedRowMap_.size()); }
int F2ANRMarketViewData::headerColumns() { return internal_ ? internal_->headerColumns() : 0; }
// Smaller than the wrapped grid's count by the number of fixed rows.
int F2ANRMarketViewData::dataRows() { return static_cast<int>(noSortRowMap_.size()); }
int F2ANRMarketViewData::dataColumns() { return internal_ ? internal_->dataColumns() : 0; }
float F2ANRMarketViewData::widthForColumn(unsigned column) { return internal_ ? internal_->widthForColumn(column) : 0; }

std::shared_ptr<F2GridCellData> F2ANRMarketViewData::dataForHeaderCellAtRow(int row, int column) {
    if (!internal_) return nullptr;
    if (row < headerRowsWithoutFixedRows()) return internal_->dataForHeaderCellAtRow(row, column);
    return dataForDataCellAtFixedRow(rowNumForFixedRowFromHeaderRowNum(row), column);
}

std::shared_ptr<F2GridCellData> F2ANRMarketViewData::dataForDataCellAtRow(int row, int column) {
    if (!internal_) return nullptr;
    // Rows from dataRows() up are the fixed ones: with 4 data rows, row 4 is the first fixed row.
    // They bypass the map, so sorting does not move them.
    if (row >= dataRows()) return dataForDataCellAtFixedRow(row, column);
    if (row < 0) return placeholder(column);
    // Until the first sort there is no map and server order is used.
    const std::vector<int>& map = rowMap_ ? *rowMap_ : noSortRowMap_;
    if (static_cast<std::size_t>(row) >= map.size()) return placeholder(column);
    return internal_->dataForDataCellAtRow(map[static_cast<std::size_t>(row)], column);
}

unsigned F2ANRMarketViewData::columnsForHeaderRow(unsigned headerRow) {
    // A missing grid reports 0 header rows, which keeps ordinary row numbers away from this use of
    // internal_.
    if (static_cast<int>(headerRow) < headerRowsWithoutFixedRows()) return internal_->columnsForHeaderRow(headerRow);
    return static_cast<unsigned>(std::max(0, dataColumns()));
}

F2GridColumnRange F2ANRMarketViewData::dataColumnRangeForHeaderRow(unsigned headerRow, unsigned column) {
    if (static_cast<int>(headerRow) < headerRowsWithoutFixedRows()) return internal_->dataColumnRangeForHeaderRow(headerRow, column);
    return F2GridColumnRange{column, 1};
}

std::optional<std::vector<std::size_t>> F2ANRMarketViewData::rowPathForDataRow(int row) {
    return internal_ ? internal_->rowPathForDataRow(row) : std::nullopt;
}

std::optional<int> F2ANRMarketViewData::maximumNewsHeatBars() { return internal_ ? internal_->maximumNewsHeatBars() : std::nullopt; }

std::shared_ptr<platform::ui::Image> F2ANRMarketViewData::imageForImageCellWithText(const std::string& text) {
    return internal_ ? internal_->imageForImageCellWithText(text) : nullptr;
}

std::optional<std::shared_ptr<F2GridCellData>> F2ANRMarketViewData::dataForDataCellAtIndexPath(const platform::ui::IndexPath& path) {
    // Despite its name, the result is a row of this grid in its current order;
    // dataForDataCellAtRow still has to take it through the map.
    const int row = originalRowNumberForRow(static_cast<int>(IndexPathF2GridView::gridRow(path)),
                                            static_cast<int>(IndexPathF2GridView::gridSection(path)));
    return dataForDataCellAtRow(row, static_cast<int>(IndexPathF2GridView::gridColumn(path)));
}

// With 1 true header row and 4 data rows, header row 1 gives 1 + 4 - 1 = 4, the first fixed row.
int F2ANRMarketViewData::rowNumForFixedRowFromHeaderRowNum(int headerRow) { return headerRow + dataRows() - headerRowsWithoutFixedRows(); }

int F2ANRMarketViewData::headerRowsWithoutFixedRows() { return internal_ ? internal_->headerRows() : 0; }

std::shared_ptr<F2GridCellData> F2ANRMarketViewData::dataForDataCellAtFixedRow(int row, int column) {
    if (!internal_) return nullptr;
    const int position = row - dataRows();
    if (position < 0 || static_cast<std::size_t>(position) >= fixedRowMap_.size()) return placeholder(column);
    return internal_->dataForDataCellAtRow(fixedRowMap_[static_cast<std::size_t>(position)], column);
}

// A grid without group rows still has one section, holding all data rows; sectionHasHeaderView
// answers false for it.
unsigned F2ANRMarketViewData::numberOfSections() { return std::max<unsigned>(1, static_cast<unsigned>(sections_.size())); }

bool F2ANRMarketViewData::sectionHasHeaderView(unsigned section) { return section < sections_.size(); }

int F2ANRMarketViewData::rowNumForSection(int section) {
    if (section < 0 || static_cast<std::size_t>(section) >= sections_.size()) return 0;
    return sections_[static_cast<std::size_t>(section)];
}

// The group row is shown as the section's header and so is not counted. With sections_ {0, 2} and
// 4 data rows, section 0 has 2 - 0 - 1 = 1 row and section 1 has 4 - 2 - 1 = 1.
unsigned F2ANRMarketViewData::numberOfRowsForGridView(F2GridView*, unsigned section) {
    if (sections_.empty()) return static_cast<unsigned>(dataRows());
    if (section >= sections_.size()) return 0;
    const int start = sections_[section];
    const int end = section + 1 == sections_.size() ? dataRows() : sections_[section + 1];
    return static_cast<unsigned>(std::max(0, end - start - 1));
}

int F2ANRMarketViewData::originalRowNumberForRow(int row, int section) {
    if (sections_.empty() || section < 0 || static_cast<std::size_t>(section) >= sections_.size()) return row;
    // The added 1 steps over the group row: with sections_ {0, 2}, row 0 of section 1 is grid row
    // 3.
    return row + sections_[static_cast<std::size_t>(section)] + 1;
}
