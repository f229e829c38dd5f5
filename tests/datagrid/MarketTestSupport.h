#pragma once

// Small server-defined views built in memory for the market data tests, and the text of a row's
// cell, so that tests state their fixtures as tables of texts and numbers.

#include <memory>
#include <string>
#include <vector>

#include "src/foundation/kxcpplib/viewlib/Column.h"

class F2MarketsRawData;
class Row;
class ViewData;

namespace market_test {

struct FixtureCell {
    std::string text;
    double value = 0;
};

struct FixtureGroup {
    std::string name;
    std::string link;  // "" for none, else "<name>;<value>" as the view carries it
    int startRow = 0;  // 0-based
    int rows = 0;
};

// A node of a column model: a leaf column, or a group over its children.
struct FixtureColumn {
    std::string name;
    Column::Type type = Column::STRING;
    std::vector<FixtureColumn> children;  // a group when not empty
    bool hideChildHeaders = false;
};

struct FixtureTable {
    std::vector<Column::Type> types;  // one column per entry, named "C0", "C1", ...
    std::vector<std::vector<FixtureCell>> rows;
    std::vector<FixtureGroup> groups;
    // When given, the column model instead of `types` (rows hold one cell per leaf).
    std::vector<FixtureColumn> columns;
};

// Shorthands for column trees.
FixtureColumn leaf(const std::string& name, Column::Type type = Column::STRING);
FixtureColumn group(const std::string& name, std::vector<FixtureColumn> children, bool hideChildHeaders = false);

// A view of the tables in order, each with its own column model.
std::shared_ptr<ViewData> fixtureView(const std::vector<FixtureTable>& tables);

// One row of one cell of `type`.
std::shared_ptr<Row> fixtureRow(Column::Type type, const std::string& text, double value);

// Hands `view` to the loader as its provider would a completed reply.
void deliverView(F2MarketsRawData& rawData, const std::shared_ptr<ViewData>& view, double timestamp = 1000);

// The display texts of column `column` of the rows, in order.
std::vector<std::string> columnTexts(const std::vector<std::shared_ptr<Row>>& rows, int column = 0);

}  // namespace market_test
