#pragma once

// Small server-defined views built in memory for the market data tests, and the text of a row's
// cell, so that tests state their fixtures as tables of texts and numbers.

#include <memory>
#include <string>
#include <vector>

#include "src/foundation/kxcpplib/viewlib/Column.h"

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

struct FixtureTable {
    std::vector<Column::Type> types;  // one column per entry
    std::vector<std::vector<FixtureCell>> rows;
    std::vector<FixtureGroup> groups;
};

// A view of the tables in order, each with its own column model.
std::shared_ptr<ViewData> fixtureView(const std::vector<FixtureTable>& tables);

// One row of one cell of `type`.
std::shared_ptr<Row> fixtureRow(Column::Type type, const std::string& text, double value);

// The display texts of column `column` of the rows, in order.
std::vector<std::string> columnTexts(const std::vector<std::shared_ptr<Row>>& rows, int column = 0);

}  // namespace market_test
