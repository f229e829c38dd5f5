/*
 * Builds small views in memory for the market tests by writing table descriptions as a byte stream
 * and having the view library's own models read them back. fixtureView sends each table through
 * readTable, which also collects the column models, and wraps the results in one ViewData. Because
 * nothing in the stream names its fields, writes must follow the exact order in which columns,
 * metadata and data are read. deliverView then hands a finished view to a loader, and columnTexts
 * turns the resulting rows into comparable strings.
 */
#include "tests/datagrid/MarketTestSupport.h"

#include <stdexcept>

#include "src/datagrid/market/F2MarketsRawData.h"
#include "src/dataservices/ViewLib/ViewData.h"
#include "src/dataservices/ViewLib/ViewLibDataProvider.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/foundation/kxcpplib/viewlib/ColumnModel.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"
#include "testing/gateway/ViewServicesWriter.h"

namespace market_test {

namespace {

// The leading boolean tells a group (true) from a leaf (false). Children follow their group depth
// first, after their count.
void writeColumn(testgateway::ViewServicesWriter& out, const FixtureColumn& column) {
    if (column.children.empty()) {
        out.boolean(false);
        out.int32(column.type);
        out.utf(column.name);
        out.utf("");
        return;
    }
    out.boolean(true);
    out.utf(column.name);
    out.boolean(column.hideChildHeaders);
    out.int32(static_cast<std::int32_t>(column.children.size()));
    for (const auto& child : column.children) writeColumn(out, child);
}

// Groups hold no cells of their own: one leaf beside a group of two gives a width of 3.
std::size_t leafCount(const std::vector<FixtureColumn>& columns) {
    std::size_t count = 0;
    for (const auto& column : columns) count += column.children.empty() ? 1 : leafCount(column.children);
    return count;
}

std::shared_ptr<TableDataModel> readTable(const FixtureTable& table, int index,
                                          std::vector<std::shared_ptr<ColumnModel>>& models) {
    const std::string key = "T" + std::to_string(index);
    testgateway::ViewServicesWriter out("");
    out.utf(key);
    out.int32(0);
    out.boolean(false);
    std::vector<FixtureColumn> columns = table.columns;
    // A fixture that gives only types gets plain leaf columns named C0, C1 and so on.
    if (columns.empty()) {
        for (std::size_t column = 0; column < table.types.size(); ++column) {
            columns.push_back(leaf("C" + std::to_string(column), table.types[column]));
        }
    }
    const std::size_t width = leafCount(columns);
    out.int32(static_cast<std::int32_t>(columns.size()));
    for (const auto& column : columns) writeColumn(out, column);
    // Metadata, then one full data message.
    out.utf(key);
    out.utf("");
    out.utf("");
    out.utf("");
    out.utf(key);
    out.boolean(false);
    out.int32(static_cast<std::int32_t>(table.groups.size()));
    for (const auto& group : table.groups) {
        out.utf(group.name);
        // Splits at the first semicolon: "view:A;All A" is written as "view:A" and "All A".
        const auto separator = group.link.find(';');
        out.utf(group.link.substr(0, separator));
        // The second string is written only for a non-empty link; an extra one would shift
        // everything read after it.
        if (!group.link.empty()) out.utf(separator == std::string::npos ? "" : group.link.substr(separator + 1));
        // Fixtures count rows from 0, the stream from 1.
        out.int32(group.startRow + 1);
        out.int32(group.rows);
    }
    out.int32(static_cast<std::int32_t>(table.rows.size()));
    for (const auto& row : table.rows) {
        // Cells are matched to leaf columns by position, so a short or long row is refused.
        if (row.size() != width) throw std::invalid_argument("fixture row of the wrong width");
        out.utf("security:" + (row.empty() ? std::string() : row[0].text));
        out.utf("");
        out.utf("");
        out.byte(0);
        out.boolean(false);
        out.int32(static_cast<std::int32_t>(row.size()));
        for (const auto& cell : row) {
            out.utf(cell.text);
            out.real(cell.value);
        }
    }
    const auto bytes = out.take();
    Unmarshaller reader(bytes.data(), static_cast<int>(bytes.size()));
    auto model = ColumnModel::createColumnModel();
    // All three reads use up the same reader, so their order is fixed: columns, metadata, data.
    model->unmarshal(reader);
    models.push_back(model);
    auto tableModel = TableDataModel::createTableDataModel();
    tableModel->unmarshalMetadata(reader, {model});
    tableModel->unmarshalData(reader);
    return tableModel;
}

}  // namespace

FixtureColumn leaf(const std::string& name, Column::Type type) { return FixtureColumn{name, type, {}, false}; }

FixtureColumn group(const std::string& name, std::vector<FixtureColumn> children, bool hideChildHeaders) {
    // The type is a filler, as writeColumn skips it for a column with children.
    return FixtureColumn{name, Column::STRING, std::move(children), hideChildHeaders};
}

std::shared_ptr<ViewData> fixtureView(const std::vector<FixtureTable>& tables) {
    std::vector<std::shared_ptr<ColumnModel>> models;
    std::vector<std::shared_ptr<TableDataModel>> tableModels;
    // readTable also appends to models, which may therefore be moved from only after this loop.
    for (std::size_t i = 0; i < tables.size(); ++i) tableModels.push_back(readTable(tables[i], static_cast<int>(i), models));
    return ViewData::create("FIXTURE", 1, {}, std::move(models), std::move(tableModels));
}

std::shared_ptr<Row> fixtureRow(Column::Type type, const std::string& text, double value) {
    auto view = fixtureView({FixtureTable{{type}, {{{text, value}}}, {}, {}}});
    // The row is shared, so it outlives the local view.
    return view->tableModels().at(0)->rows().at(0);
}

void deliverView(F2MarketsRawData& rawData, const std::shared_ptr<ViewData>& view, double timestamp) {
    // Calls the provider's callback directly, so no request is made.
    rawData.dataProviderLoadedViewData(*rawData.dataProvider(), view, timestamp, true);
}

std::vector<std::string> columnTexts(const std::vector<std::shared_ptr<Row>>& rows, int column) {
    std::vector<std::string> texts;
    for (const auto& row : rows) {
        texts.push_back(column < row->dataCellCount() ? row->dataCellAt(column)->displayString() : std::string("-"));
    }
    return texts;
}

}  // namespace market_test
