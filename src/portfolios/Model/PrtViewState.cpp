/*
 * Reads the table of a portfolio view through its column descriptions and keeps what it finds for
 * later lookups. A new table goes through `setTableDataModel`, which maps the columns, finds the
 * deepest level, collects exceptions and positions and ends with `computeDisplayableRows`; each
 * step uses the results of the earlier ones. The displayable rows are a stored list, so
 * `computeDisplayableRows` has to run again after a change of `drillPath_`, `mode_` or
 * `hideZeroDataRows_`. The column tests read the options at each call instead.
 */
#include "src/portfolios/Model/PrtViewState.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "src/foundation/Utility/BoundedMergeSort.h"
#include "src/foundation/kxcpplib/viewlib/Column.h"
#include "src/foundation/kxcpplib/viewlib/ColumnModel.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/portfolios/Model/PrtParameters.h"

namespace {

constexpr const char* kPrtHiddenMarker = "(hidden)";
constexpr const char* kPrtBenchmarkMarker = "(benchmark)";
constexpr const char* kPrtSecurityMarker = "(security)";

// Points into the cell instead of copying, so the result is good only while the row keeps that
// cell. Null means there is no such cell, as opposed to a cell with empty text.
const std::string* displayTextAt(const std::shared_ptr<Row>& row, std::int32_t index) {
    if (!row || index < 0) return nullptr;
    const auto& cells = row->dataCells();
    if (static_cast<std::size_t>(index) >= cells.size() || !cells[static_cast<std::size_t>(index)]) return nullptr;
    return &cells[static_cast<std::size_t>(index)]->displayString();
}

// Leading white space, an optional sign, then the longest run the number format takes.
std::size_t numberStart(const std::string& text, bool& negative) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    negative = false;
    // The sign is taken here because `std::from_chars` does not accept a leading '+'.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    return at;
}

}  // namespace

std::shared_ptr<PrtViewState> PrtViewState::create() { return std::make_shared<PrtViewState>(); }

// A missing cell gives 0, unlike the -1 of an absent column. Reading stops at the first character
// that is no digit: " -12.7" gives -12 and "abc" gives 0.
std::int32_t PrtViewState::intFromRow(const std::shared_ptr<Row>& row, std::int32_t index) {
    if (index == -1) return -1;
    const std::string* text = displayTextAt(row, index);
    if (!text) return 0;
    bool negative = false;
    const std::size_t at = numberStart(*text, negative);
    std::int64_t value = 0;
    for (std::size_t i = at; i < text->size() && std::isdigit(static_cast<unsigned char>((*text)[i])); ++i) {
        value = value * 10 + ((*text)[i] - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is:
        // "99999999999" stops at its tenth digit with INT32_MAX.
        if (value > INT32_MAX) return negative ? INT32_MIN : INT32_MAX;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

double PrtViewState::doubleFromRow(const std::shared_ptr<Row>& row, std::int32_t index) {
    if (index == -1) return 0.0;
    const std::string* text = displayTextAt(row, index);
    if (!text) return 0.0;
    bool negative = false;
    const std::size_t at = numberStart(*text, negative);
    // A decimal number with an optional exponent, as a C reading takes it; but "inf", "nan",
    // hexadecimal texts and values beyond the double range read as 0, so no sort meets them.
    if (at >= text->size() || !(std::isdigit(static_cast<unsigned char>((*text)[at])) || (*text)[at] == '.')) return 0.0;
    double value = 0.0;
    // Independent of the locale, and stops at the first character that does not fit, so "12.5%"
    // gives 12.5. A lone "." is an error and reads as 0.
    const auto [end, error] = std::from_chars(text->data() + at, text->data() + text->size(), value, std::chars_format::general);
    if (error != std::errc()) return 0.0;
    (void)end;
    return negative ? -value : value;
}

std::string PrtViewState::nameOfRow(const std::shared_ptr<Row>& row) const {
    const std::string* text = displayTextAt(row, columnMapping_.columnIndexName_);
    return text ? *text : std::string();
}

// Null clears everything derived from the old table, but the drill path stays.
void PrtViewState::setTableDataModel(const std::shared_ptr<TableDataModel>& tableDataModel) {
    tableDataModel_ = tableDataModel;
    columnIndexByDescription_.clear();
    leafDescriptions_.clear();
    if (tableDataModel_ && tableDataModel_->columnModel()) {
        const auto leaves = tableDataModel_->columnModel()->getLeafNodes();
        for (std::size_t i = 0; i < leaves.size(); ++i) {
            // Pushed for a null leaf too, so an index here stays the leaf's position. When two
            // leaves share a description, the map keeps the later one.
            leafDescriptions_.push_back(leaves[i] ? leaves[i]->description() : std::string());
            columnIndexByDescription_[leafDescriptions_.back()] = static_cast<std::int32_t>(i);
        }
    }
    const auto find = [this](const char* description) {
        const auto found = columnIndexByDescription_.find(description);
        return found == columnIndexByDescription_.end() ? -1 : found->second;
    };
    columnMapping_.columnIndexName_ = find("Short Name");
    columnMapping_.columnIndexDepth_ = find("(hidden)Depth");
    columnMapping_.columnIndexRowId_ = find("(hidden)Row");
    columnMapping_.columnIndexException_ = find("(hidden)IsExc");
    columnMapping_.columnIndexSecurity_ = find("(hidden)Security");
    columnMapping_.columnIndexWeight_ = find("Weight");
    columnMapping_.columnIndexMktValue_ = find("Market Value");
    columnMapping_.columnIndexPnl_ = find("Profit & Loss");
    columnMapping_.columnIndexCurrency_ = find("(security)Currency");
    columnMapping_.columnIndexCtrP_ = find("CTR(P)");
    columnMapping_.columnIndexGrossWgt_ = find("(hidden)Gross Weight");

    maxDepth_ = 0;
    exceptions_.clear();
    holdings_.clear();
    if (tableDataModel_) {
        const auto& rows = tableDataModel_->rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (i == 0) {
                const std::int32_t firstId = intFromRow(rows[0], columnMapping_.columnIndexRowId_);
                // A path left from an earlier table is dropped when its last id exceeds the row
                // count, such as 12 against 10 rows; read as unsigned, -1 is dropped too. An empty
                // path starts again at the first row.
                if (!drillPath_.empty() && static_cast<std::uint32_t>(drillPath_.back()) > rows.size()) drillPath_.clear();
                if (drillPath_.empty()) drillPath_.push_back(firstId);
            }
            const std::int32_t depth = intFromRow(rows[i], columnMapping_.columnIndexDepth_);
            if (depth > maxDepth_) maxDepth_ = depth;
        }
        // A second pass, since `isException` with true compares against `maxDepth_`, which is
        // final only once the loop above has seen every row.
        for (const auto& row : rows) {
            if (isException(row, true)) exceptions_.push_back(nameOfRow(row));
            if (isSecurityRow(row)) holdings_.push_back(row);
        }
    }
    computeDisplayableRows();
}

// Recomputes nothing, as the benchmark is looked up whenever a column is tested. `hasParameters_`
// becomes true even for a null pointer.
void PrtViewState::setParameters(const std::shared_ptr<PrtParameters>& parameters) {
    parameters_ = parameters;
    hasParameters_ = true;
}

bool PrtViewState::isSecurityRow(const std::shared_ptr<Row>& row) const {
    if (!row || row->dataCellCount() == 0) return false;
    // The cast turns the -1 of an absent column into 4294967295, so one comparison rejects both
    // that and an index past the row's cells.
    if (static_cast<std::uint32_t>(columnMapping_.columnIndexSecurity_) >= static_cast<std::uint32_t>(row->dataCellCount())) return false;
    const std::string* text = displayTextAt(row, columnMapping_.columnIndexSecurity_);
    return text && !text->empty();
}

bool PrtViewState::isException(const std::shared_ptr<Row>& row, bool atPositionsDepth) const {
    if (!row || row->dataCellCount() == 0) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "row contains no cells");
        return false;
    }
    if (static_cast<std::uint32_t>(columnMapping_.columnIndexException_) >= static_cast<std::uint32_t>(row->dataCellCount())) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Out of bounds: this->columnIndexException=%d < row->dataCells().size()=%d",
                    columnMapping_.columnIndexException_, row->dataCellCount());
        return false;
    }
    const std::string* flag = displayTextAt(row, columnMapping_.columnIndexException_);
    if (!flag || *flag != "1") return false;
    // The list of exceptions takes flagged rows at the deepest level only, while
    // `computeDisplayableRows` drops flagged rows at any level.
    return !atPositionsDepth || intFromRow(row, columnMapping_.columnIndexDepth_) == maxDepth_;
}

bool PrtViewState::isZeroDataRow(const std::shared_ptr<Row>& row) const {
    return hideZeroDataRows_ && doubleFromRow(row, columnMapping_.columnIndexMktValue_) == 0.0;
}

bool PrtViewState::isTopLevel() const { return drillPath_.size() == 1 && mode_ == 0; }

// With n path entries the parent sits at depth n - 1 and its children at depth n. For two entries
// the children are at depth 2, and they are the positions when `maxDepth_` is 2.
bool PrtViewState::positionsBelowParent() const {
    return maxDepth_ == static_cast<std::int32_t>(drillPath_.size());
}

// Needs the rows in tree order, each parent directly before its subtree, because `insideParent`
// carries membership from row to row. With the path {1, 4} the current depth is 1: row 4 at depth
// 1 opens the subtree, its deeper rows follow, and the next row at depth 1 closes it.
void PrtViewState::computeDisplayableRows() {
    displayableRows_.clear();
    if (!tableDataModel_) return;
    const std::int32_t current = static_cast<std::int32_t>(drillPath_.size()) - 1;
    const std::int32_t parent = drillPath_.empty() ? -1 : drillPath_.back();
    bool insideParent = false;
    for (const auto& row : tableDataModel_->rows()) {
        if (isException(row, false)) continue;
        if (hideZeroDataRows_ && doubleFromRow(row, columnMapping_.columnIndexMktValue_) == 0.0) continue;
        const std::int32_t id = intFromRow(row, columnMapping_.columnIndexRowId_);
        const std::int32_t depth = intFromRow(row, columnMapping_.columnIndexDepth_);
        if (drillPath_.empty() || id == -1 || depth == -1) {
            KXLOG_ERROR(KXConsoleCategory::LOG, "Couldn't get depth(%d)/rowId(%d)/currentDepth(%d) from row beginning %s", depth, id,
                        current, nameOfRow(row).c_str());
            continue;
        }
        if (depth == current) {
            insideParent = false;
            if (id != parent) continue;
        } else if (!insideParent) {
            continue;
        }
        insideParent = true;
        // Mode 0 shows the parent and its direct children, mode 1 the parent and the positions at
        // whatever depth below it.
        if (mode_ == 0) {
            if (depth == current || depth == current + 1) displayableRows_.push_back(row);
        } else if (mode_ == 1) {
            if (depth == current || isSecurityRow(row)) displayableRows_.push_back(row);
        }
    }
}

// The order of the tests matters: hidden columns are refused first, and benchmark columns need a
// benchmark list id even when `admitSecurityColumns` lets the security columns through.
bool PrtViewState::isDisplayableColumnIndex(std::size_t index, bool admitSecurityColumns) const {
    if (index >= leafDescriptions_.size()) return false;
    const std::string& description = leafDescriptions_[index];
    if (description.find(kPrtHiddenMarker) != std::string::npos) return false;
    if (description.find(kPrtBenchmarkMarker) != std::string::npos)
        return !hideBenchmarkColumns_ && parameters_ && !parameters_->benchmarkLid().empty();
    if (admitSecurityColumns) return true;
    if (description.find(kPrtSecurityMarker) != std::string::npos) return positionsBelowParent() || mode_ == 1;
    return true;
}

bool PrtViewState::isSelectableNonSecurityRow(std::size_t index) const {
    if (index >= displayableRows_.size()) return false;
    // The first displayable row is the parent itself, which cannot be selected when the rows under
    // it are positions.
    if (index == 0 && (positionsBelowParent() || mode_ == 1)) return false;
    const std::int32_t depth = intFromRow(displayableRows_[index], columnMapping_.columnIndexDepth_);
    return depth != -1 && depth < maxDepth_;
}

int PrtViewState::getIndexOfRowID(std::int32_t rowId) const {
    if (!tableDataModel_ || columnMapping_.columnIndexRowId_ < 0) return -1;
    const auto& rows = tableDataModel_->rows();
    const auto column = static_cast<std::size_t>(columnMapping_.columnIndexRowId_);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        const auto& cells = rows[i]->dataCells();
        if (column >= cells.size() || !cells[column]) continue;
        // Compared as doubles, since converting a NaN or huge cell value to an integer would be
        // undefined. The fraction is cut off first, so 7.9 matches id 7, and the first match wins.
        const double value = std::trunc(cells[column]->numericValue());
        if (std::isfinite(value) && value == static_cast<double>(rowId)) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<Row> PrtViewState::getRowWithID(std::int32_t rowId) const {
    const int index = getIndexOfRowID(rowId);
    if (index < 0) return Row::createRow();
    return tableDataModel_->rows()[static_cast<std::size_t>(index)];
}

void PrtViewState::sortHoldings(const std::string& columnDescription, bool descending) {
    const auto found = columnIndexByDescription_.find(columnDescription);
    if (found == columnIndexByDescription_.end()) return;
    const std::int32_t column = found->second;
    // Each value read once; a NaN orders like nothing, which the bounded sort survives.
    std::vector<std::pair<double, std::shared_ptr<Row>>> keyed;
    keyed.reserve(holdings_.size());
    // The row pointers are moved out, so `holdings_` holds null pointers until the last loop
    // refills it. `std::move` is only a cast here, so the key is read before the row is emptied.
    for (auto& row : holdings_) keyed.emplace_back(doubleFromRow(row, column), std::move(row));
    // Descending swaps the operands instead of negating the result, so of two equal values neither
    // comes before the other.
    boundedMergeSort(keyed, [descending](const auto& a, const auto& b) { return descending ? b.first < a.first : a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) holdings_[i] = std::move(keyed[i].second);
}
