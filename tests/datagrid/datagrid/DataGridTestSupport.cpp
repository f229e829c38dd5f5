/*
 * Builds cells and properties for the data grid tests and answers the grid model's questions
 * straight from the public fields of FixtureModel. Nothing is cached, so a change a test makes to
 * those fields shows in the next call. Two row numberings meet here: grid positions (section and
 * row) are turned into model rows through `sections`, and header rows past the true ones are
 * turned into model rows through `fixedRows`. Both end in dataForDataCellAtRow, where −1, used for
 * "no such row", becomes a null cell.
 */
#include "tests/datagrid/datagrid/DataGridTestSupport.h"

#include "platform/ui/IndexPath.h"

namespace datagrid_test {

std::shared_ptr<F2GridCellData> cell(F2GridCellDataType type, std::string text, std::optional<double> number) {
    auto data = F2GridCellData::create();
    data->type = type;
    // Measured before the text is moved away on the next line. The size counts bytes: "h0" is 14
    // wide, "r0c0" 28.
    data->rawSize = {static_cast<double>(text.size()) * 7, 14};
    data->stringValue = std::move(text);
    data->numberValue = number;
    return data;
}

std::shared_ptr<F2GridCellProperty> textProperty(std::string text) {
    auto property = F2GridCellProperty::create();
    property->stringValue = std::move(text);
    return property;
}

std::shared_ptr<F2GridCellProperty> numberProperty(double number) {
    auto property = F2GridCellProperty::create();
    property->numberValue = number;
    return property;
}

std::shared_ptr<F2GridCellProperty> listProperty(std::vector<std::shared_ptr<F2GridCellProperty>> entries) {
    auto property = F2GridCellProperty::create();
    property->arrayValue = std::move(entries);
    return property;
}

// Header cells sit at their own column with a span of one. With no rows the captions are still
// made, but dataColumns() is then 0 because it looks at the first row.
std::shared_ptr<FixtureModel> FixtureModel::plain(int rowCount, int columnCount) {
    auto model = std::make_shared<FixtureModel>();
    model->headers.emplace_back();
    for (int column = 0; column < columnCount; ++column) {
        model->headers[0].push_back({cell(F2GridCellDataTypeTitle, "h" + std::to_string(column)),
                                     static_cast<std::size_t>(column)});
    }
    for (int row = 0; row < rowCount; ++row) {
        // The reference is good only until the next row is appended, since growth may move the
        // rows.
        auto& cells = model->rows.emplace_back();
        for (int column = 0; column < columnCount; ++column) {
            cells.push_back(cell(F2GridCellDataTypeDefault, "r" + std::to_string(row) + "c" + std::to_string(column)));
        }
    }
    return model;
}

int FixtureModel::headerRows() { return static_cast<int>(headers.size() + fixedRows.size()); }
int FixtureModel::headerColumns() { return dataColumns(); }
// Setting `dataRowCount` keeps the fixed rows at the tail out of the count: with five rows and a
// count of 3, rows 3 and 4 are left for `fixedRows` to name.
int FixtureModel::dataRows() { return dataRowCount < 0 ? static_cast<int>(rows.size()) : dataRowCount; }
int FixtureModel::dataColumns() { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
// Differs from the widths the metrics tests expect, so a width taken from here instead of measured
// from the cells would stand out.
float FixtureModel::widthForColumn(unsigned) { return 999; }

// Fixed rows give null here although headerRows() counts them; their cells come from
// dataForDataCellAtFixedRow.
std::shared_ptr<F2GridCellData> FixtureModel::dataForHeaderCellAtRow(int row, int column) {
    if (row < 0 || column < 0) return nullptr;
    if (static_cast<std::size_t>(row) < headers.size()) {
        const auto& line = headers[static_cast<std::size_t>(row)];
        return static_cast<std::size_t>(column) < line.size() ? line[static_cast<std::size_t>(column)].data : nullptr;
    }
    return nullptr;
}

// Bounded by all of `rows`, not by `dataRowCount`, so that fixed rows can be reached too.
std::shared_ptr<F2GridCellData> FixtureModel::dataForDataCellAtRow(int row, int column) {
    if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= rows.size()) return nullptr;
    const auto& line = rows[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < line.size() ? line[static_cast<std::size_t>(column)] : nullptr;
}

unsigned FixtureModel::columnsForHeaderRow(unsigned headerRow) {
    if (headerRow < headers.size()) return static_cast<unsigned>(headers[headerRow].size());
    return static_cast<unsigned>(dataColumns());
}

F2GridColumnRange FixtureModel::dataColumnRangeForHeaderRow(unsigned headerRow, unsigned column) {
    if (headerRow < headers.size()) {
        if (column >= headers[headerRow].size()) return {};
        return {headers[headerRow][column].location, headers[headerRow][column].length};
    }
    return {column, 1};
}

std::shared_ptr<platform::ui::Image> FixtureModel::imageForImageCellWithText(const std::string& text) {
    auto found = images.find(text);
    return found == images.end() ? nullptr : found->second;
}

// Two kinds of nothing: nullopt means the model does not resolve paths at all, while a null cell
// inside the optional means the path led to no data.
std::optional<std::shared_ptr<F2GridCellData>> FixtureModel::dataForDataCellAtIndexPath(const platform::ui::IndexPath& path) {
    if (!resolvesPaths) return std::nullopt;
    const int section = static_cast<int>(path.indexAt(0));
    const std::size_t row = path.indexAt(1);
    // The section header has a marker in place of a row number and must be told apart before the
    // row is narrowed to int. If section 1 lists rows {4, 7}, path {1, 1, 0} reads model row 7,
    // column 0.
    const int modelRow = row == kF2GridSectionHeaderRow ? rowNumForSection(section)
                                                        : originalRowNumberForRow(static_cast<int>(row), section);
    return dataForDataCellAtRow(modelRow, static_cast<int>(path.length() > 2 ? path.indexAt(2) : 0));
}

int FixtureModel::rowNumForFixedRowFromHeaderRowNum(int headerRow) {
    // For a true header row the unsigned subtraction wraps to a huge index and so yields −1. With
    // two header rows and `fixedRows` {5}, header row 2 gives index 0 and thus model row 5.
    const auto index = static_cast<std::size_t>(headerRow) - headers.size();
    return index < fixedRows.size() ? fixedRows[index] : -1;
}

int FixtureModel::headerRowsWithoutFixedRows() { return static_cast<int>(headers.size()); }

std::shared_ptr<F2GridCellData> FixtureModel::dataForDataCellAtFixedRow(int row, int column) { return dataForDataCellAtRow(row, column); }

unsigned FixtureModel::numberOfSections() { return sections.empty() ? 1u : static_cast<unsigned>(sections.size()); }

unsigned FixtureModel::numberOfRowsForGridView(F2GridView*, unsigned section) {
    // The implied single section holds dataRows() rows, so fixed rows do not show up in the body.
    if (sections.empty()) return section == 0 ? static_cast<unsigned>(dataRows()) : 0u;
    return section < sections.size() ? static_cast<unsigned>(sections[section].rows.size()) : 0u;
}

bool FixtureModel::sectionHasHeaderView(unsigned section) {
    return section < sections.size() && sections[section].headerRow.has_value();
}

int FixtureModel::rowNumForSection(int section) {
    if (section < 0 || static_cast<std::size_t>(section) >= sections.size()) return -1;
    return sections[static_cast<std::size_t>(section)].headerRow.value_or(-1);
}

int FixtureModel::originalRowNumberForRow(int row, int section) {
    // A negative row stands for the section's header. This comes before the test for empty
    // sections, or −1 would be passed back as a row by that branch only by chance of its value.
    if (row < 0) return rowNumForSection(section);
    if (sections.empty()) return row;
    if (section < 0 || static_cast<std::size_t>(section) >= sections.size()) return -1;
    const auto& rowsOf = sections[static_cast<std::size_t>(section)].rows;
    return static_cast<std::size_t>(row) < rowsOf.size() ? rowsOf[static_cast<std::size_t>(row)] : -1;
}

}  // namespace datagrid_test
