// The portfolio's grid rows and their comparators, the row tree and the data source's builders,
// over tables built in memory and the demo service's views.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/dataservices/ViewLib/ViewData.h"
#include "src/datagrid/datasources/GridSortOptions.h"
#include "src/datagrid/tablegrid/F2TableGrid.h"
#include "src/datagrid/tablegrid/F2TableGridColumn.h"
#include "src/foundation/Utility/Security.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/portfolios/Model/F2PrtViewStateModel.h"
#include "src/portfolios/Model/PrtParameters.h"
#include "src/portfolios/Model/PrtViewState.h"
#include "src/portfolios/ui/Model/F2PRTDataSource.h"
#include "src/portfolios/ui/Model/F2PRTRowWrapper.h"
#include "src/portfolios/ui/Model/F2TableGridPRTColumn.h"
#include "src/portfolios/ui/Model/F2TableGridPRTRow.h"
#include "src/portfolios/ui/Model/F2TableGridPRTSection.h"
#include "src/portfolios/ui/ViewControllers/F2PRTViewController.h"
#include "testing/gateway/portfolios/PortfolioServices.h"
#include "tests/portfolios/PortfolioFixture.h"

namespace {

using prt_test::basicColumns;
using prt_test::basicRow;
using prt_test::fixtureTable;
using prt_test::PrtLogCapture;

// A model holding `table` as its reply would.
std::shared_ptr<F2PrtViewStateModel> modelWith(const std::shared_ptr<TableDataModel>& table, bool hideZero = false) {
    // The switch is set before the data is delivered, because delivery computes the displayed
    // rows. The view then goes straight to the callback the data provider would use, so no request
    // is involved.
    auto model = F2PrtViewStateModel::create("PRT TEST", "Linux");
    model->viewState()->hideZeroDataRows_ = hideZero;
    auto view = ViewData::create("PRT TEST", 1, PrtParameters::create()->get(), {}, {table});
    model->dataProviderLoadedViewData(*model->dataProvider(), view, 1000, true);
    return model;
}

// A row of another class, without a data row or without cells becomes "?", so an odd row shows up
// in the comparison at its own place.
std::vector<std::string> names(const std::vector<std::shared_ptr<F2TableGridRow>>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) {
        const auto* prt = dynamic_cast<const F2TableGridPRTRow*>(row.get());
        out.push_back(prt && prt->row() && prt->row()->dataCellCount() ? prt->row()->dataCellAt(0)->displayString() : "?");
    }
    return out;
}

std::shared_ptr<TableDataModel> tree() {
    // The value of "Tech" disagrees with its positions on purpose: 999 against 150 + 50. That
    // shows whether a result used the group's own cell or the sum of its children. "Empty" is a
    // group with nothing below it.
    return fixtureTable(basicColumns(), {
                                            basicRow("TOTAL", "300", 0, 1),
                                            basicRow("Tech", "999", 1, 2),
                                            basicRow("ABC", "150", 2, 3, "0", "ABC US Equity"),
                                            basicRow("DEF", "50", 2, 4, "0", "DEF US Equity"),
                                            basicRow("Banks", "100", 1, 5),
                                            basicRow("BNK", "100", 2, 6, "1", "BNK US Equity"),
                                            basicRow("ZER", "0", 2, 7, "0", "ZER US Equity"),
                                            basicRow("Empty", "0", 1, 8),
                                        });
}

TEST(PrtGridRowTest, ComparatorsAsATable) {
    // Text and number are set separately, so a case can give them different orders or a number
    // that is no number at all. The grid row keeps the data row after the small table is gone.
    const auto row = [](Column::Type type, const std::string& text, double value, int id) {
        auto table = fixtureTable({{"A", "A", type}}, {{{text}}});
        table->rows()[0]->dataCellAt(0)->setNumericValue(value);
        auto gridRow = F2TableGridPRTRow::rowWithDataRow(table->rows()[0]);
        gridRow->setRowId(id);
        return gridRow;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The options read column, sort option, sort type. Sort types 0 and 1 are ascending and
    // descending, 2 compares a change by its absolute value. "ab" sorts before "abc" although its
    // id 2 is the higher one, so that result cannot come from the ids. -5 follows 3 by absolute
    // value but precedes it by value. As text, "10" comes before "9". Column 7 has no cell, and
    // two equal ids then give 0.
    const struct {
        const char* what;
        std::shared_ptr<F2TableGridPRTRow> a, b;
        GridSortOptions options;
        int expected;
    } cases[] = {
        {"no sort orders by id", row(Column::REAL, "9", 9, 1), row(Column::REAL, "1", 1, 2), {0, 0, 0}, -1},
        {"strings, prefix shorter first", row(Column::STRING, "ab", 0, 2), row(Column::STRING, "abc", 0, 1), {0, 1, 0}, -1},
        {"strings descending", row(Column::STRING, "ab", 0, 2), row(Column::STRING, "abc", 0, 1), {0, 1, 1}, 1},
        {"change by absolute value", row(Column::CHANGE, "-5", -5, 1), row(Column::CHANGE, "3", 3, 2), {0, 1, 2}, 1},
        {"change by value", row(Column::CHANGE, "-5", -5, 2), row(Column::CHANGE, "3", 3, 1), {0, 1, 0}, -1},
        {"negative change by text", row(Column::NEGATIVE_CHANGE, "10", 10, 1), row(Column::NEGATIVE_CHANGE, "9", 9, 2), {0, 1, 0}, -1},
        {"mixed types by id", row(Column::PRICE, "0", 0, 5), row(Column::STRING, "1", 1, 3), {0, 1, 0}, 1},
        {"NaN equals anything", row(Column::REAL, "", nan, 1), row(Column::REAL, "3", 3, 2), {0, 1, 0}, 0},
        {"column past the cells by id", row(Column::REAL, "1", 1, 4), row(Column::REAL, "2", 2, 4), {7, 1, 0}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(F2TableGridPRTRow::compareRow(c.a.get(), c.b.get(), c.options), c.expected) << c.what;
    // A null row counts as id 0, which is lower than 3.
    EXPECT_EQ(F2TableGridPRTRow::compareRow(nullptr, row(Column::REAL, "1", 1, 3).get(), {0, 0, 0}), -1);
    // Sort type 3 is descending, so the larger number goes first.
    EXPECT_EQ(F2TableGridPRTRow::compareDouble(2, 1, {0, 1, 3}), -1);
}

TEST(PrtGridRowTest, RowsWithNaNSortInBoundsAndTotalsStayFirst) {
    std::vector<prt_test::FixtureRow> rows;
    // The values repeat from 0 to 6, so there are many ties besides the rows that get no number.
    for (int i = 0; i < 300; ++i) rows.push_back({{std::to_string(i % 7)}});
    auto table = fixtureTable({{"A", "A", Column::REAL}}, rows);
    auto section = F2TableGridPRTSection::create();
    for (std::size_t i = 0; i < table->rows().size(); ++i) {
        // NaN compares equal to everything, which breaks the rule that equality carries over: 1
        // equals NaN and NaN equals 3, yet 1 is before 3. std::sort may run outside its range with
        // such a comparator, so the sort has to cope with it in another way.
        if (i % 3 == 0) table->rows()[i]->dataCellAt(0)->setNumericValue(std::numeric_limits<double>::quiet_NaN());
        auto row = F2TableGridPRTRow::rowWithDataRow(table->rows()[i]);
        row->setRowId(static_cast<int>(i));
        section->appendRow(row);
    }
    // Appended after the ordinary section, so it can only end up first if the sort puts it there.
    auto totals = F2TableGridPRTSection::create(F2TableGridPRTSection::kTypeParent);
    totals->appendRow(F2TableGridPRTRow::rowWithDataRow(fixtureTable({{"A", "A", Column::REAL}}, {{{"0"}}})->rows()[0]));
    auto grid = F2TableGrid::create();
    grid->appendSection(section);
    grid->appendSection(totals);
    F2PRTViewController::sortTable(*grid, GridSortOptions{0, 1, 1});
    ASSERT_EQ(grid->sections().size(), 2u);
    EXPECT_EQ(grid->sections()[0], totals);
    EXPECT_EQ(section->rows().size(), 300u);
    // Every numbered row is still there once.
    std::vector<bool> seen(300, false);
    // No particular order is expected of rows with NaN. With 300 rows and 300 different ids seen,
    // no row is lost or doubled.
    for (const auto& row : section->rows()) seen[static_cast<std::size_t>(dynamic_cast<F2TableGridPRTRow&>(*row).rowId())] = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 300);
}

TEST(PrtGridRowTest, TableSortKeepsTheTotalsOnTopAndOrdersSectionsByTheirFirstRows) {
    // Each pair holds a cell's text and a row id. The section type separates the totals from
    // ordinary groups.
    const auto sectionOf = [](std::uint32_t type, const std::vector<std::pair<std::string, int>>& rows) {
        std::vector<prt_test::FixtureRow> fixture;
        for (const auto& row : rows) fixture.push_back({{row.first}});
        auto table = fixtureTable({{"A", "A", Column::REAL}}, fixture);
        auto section = F2TableGridPRTSection::create(type);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            auto row = F2TableGridPRTRow::rowWithDataRow(table->rows()[i]);
            row->setRowId(rows[i].second);
            section->appendRow(row);
        }
        return section;
    };
    const GridSortOptions descending{0, 1, 1};
    auto small = sectionOf(F2TableGridPRTSection::kTypeRows, {{"1", 1}, {"5", 2}});
    auto totals = sectionOf(F2TableGridPRTSection::kTypeParent, {{"0", 3}});
    auto large = sectionOf(F2TableGridPRTSection::kTypeRows, {{"3", 4}, {"9", 5}});
    auto empty = F2TableGridPRTSection::create();
    // Sections compare by their first visible rows; an empty one as a missing row (id 0).
    EXPECT_EQ(F2TableGridPRTRow::compareSection(*small, *large, {0, 1, 0}), -1);  // 1 before 3
    EXPECT_EQ(F2TableGridPRTRow::compareSection(*small, *large, descending), 1);
    // The empty section has no row to compare, so ids decide: 0 before 1. The descending order
    // does not turn that result round.
    EXPECT_EQ(F2TableGridPRTRow::compareSection(*empty, *small, descending), -1);
    large->rows()[0]->setHidden(true);  // 3 hidden: the visible 9 stands for the section
    // 9 against 5 gives 1. Had the hidden 3 been used, the result would have been -1.
    EXPECT_EQ(F2TableGridPRTRow::compareSection(*large, *sectionOf(F2TableGridPRTSection::kTypeRows, {{"5", 6}}), {0, 1, 0}), 1);
    // Shown again, as the table sort below expects both rows of this section.
    large->rows()[0]->setHidden(false);

    // The totals in the middle end on top; each group's rows and then the groups are sorted.
    auto grid = F2TableGrid::create();
    for (const auto& section : {small, totals, large}) grid->appendSection(section);
    // Within the sections the rows become 9, 3 and 5, 1. The sections are then compared by 9 and
    // 5, which puts the large one ahead.
    F2PRTViewController::sortTable(*grid, descending);
    ASSERT_EQ(grid->sections().size(), 3u);
    EXPECT_EQ(grid->sections()[0], totals);
    EXPECT_EQ(grid->sections()[1], large);
    EXPECT_EQ(grid->sections()[2], small);
    EXPECT_EQ(names(large->rows()), (std::vector<std::string>{"9", "3"}));
    EXPECT_EQ(names(small->rows()), (std::vector<std::string>{"5", "1"}));
}

TEST(PrtRowTreeTest, TotalsCountsSortingAndSearch) {
    // The zero-data switch is off here, so ZER and "Empty" stay in the tree and only the exception
    // is missing.
    auto model = modelWith(tree());
    auto root = F2PRTDataSource::prtNodeFromViewState(*model);
    ASSERT_TRUE(root);
    // The exception is left out; the aggregate's own cell (999) gives way to its children's sum.
    ASSERT_EQ(root->children().size(), 3u);
    const auto& tech = root->children()[0];
    EXPECT_EQ(tech->childMktValue(), 200);
    // Counted from the top, where the total is at depth 0, the positions of this group are at
    // depth 2.
    EXPECT_EQ(tech->childDepth(), 2u);
    EXPECT_EQ(root->childMktValue(), 200);  // "Banks" holds only the position of zero value
    // ABC, DEF and ZER: a position of zero value still counts as a leaf.
    EXPECT_EQ(root->childLeafNodeCount(), 3);
    // A group without children is not a position and adds nothing to the count.
    EXPECT_EQ(root->children()[2]->childLeafNodeCount(), 0);
    // The search takes the id as text and includes the node it starts from.
    EXPECT_EQ(root->findRowWithId("1"), root);
    EXPECT_EQ(root->findRowWithId("4")->name(), "DEF");
    // BNK has id 6 in the table, but as an exception it never became a node.
    EXPECT_FALSE(root->findRowWithId("6"));
    // Attaching twice attaches once.
    auto stray = F2PRTRowWrapper::create(model->viewState()->columnMapping(), tree()->rows()[2]);
    // Both wrappers come from tables of their own, so neither belongs to the tree built above.
    auto holder = F2PRTRowWrapper::create(model->viewState()->columnMapping(), tree()->rows()[0]);
    // Childless, a wrapper stands for itself: its own value, and a leaf only when a position.
    EXPECT_EQ(holder->childMktValue(), 300);
    // Its totals are read here while it has no child, so that a remembered result would show up
    // after the attachment below.
    EXPECT_EQ(holder->childLeafNodeCount(), 0);
    EXPECT_EQ(stray->childMktValue(), 150);
    EXPECT_EQ(stray->childLeafNodeCount(), 1);
    holder->appendChildRow(stray);
    // The wrapper already has a parent, so this call changes nothing: the group keeps two children
    // and the first parent stays.
    tech->appendChildRow(stray);
    EXPECT_EQ(tech->children().size(), 2u);
    EXPECT_EQ(stray->parentRow(), holder);
    // The child's 150 replaces the wrapper's own 300 as soon as a child is attached.
    EXPECT_EQ(holder->childMktValue(), 150);  // the value read before the child came is not kept

    // Cells of different types in the sort column order by row id, whatever their values.
    auto textColumns = basicColumns();
    textColumns[1].type = Column::STRING;
    auto texty = F2PRTRowWrapper::create(model->viewState()->columnMapping(), fixtureTable(textColumns, {basicRow("T", "1", 1, 9)})->rows()[0]);
    // The group's cell is a number and the other one a string, so their values are not compared.
    // Id 2 goes before 9, and swapping the arguments turns the sign.
    EXPECT_EQ(F2PRTRowWrapper::compareRow(tech, texty, {1, 1, 0}), -1);  // 999 against "1", ids 2 and 9
    EXPECT_EQ(F2PRTRowWrapper::compareRow(texty, tech, {1, 1, 0}), 1);
    // A column past the cells reads as nothing, and says so.
    {
        PrtLogCapture log;
        // The text comes back empty and the number as 0.0, so a caller that needs to tell a
        // missing cell from a real zero has to ask for the text.
        EXPECT_FALSE(tech->stringValueAtIndex(40));
        EXPECT_EQ(tech->numericValueAtIndex(40), 0.0);
        EXPECT_TRUE(log.has("Out of bounds: columnIndex=40 < n_row->dataCells().size()=6"));
    }

    // Market value either way, then sort option 0, which orders by row id; every level follows.
    const auto order = [](const F2PRTRowWrapper& node) {
        std::vector<std::string> out;
        for (const auto& child : node.children()) out.push_back(child->name());
        return out;
    };
    const struct {
        GridSortOptions options;
        std::vector<std::string> top, tech;
    } sorts[] = {
        {{1, 1, 0}, {"Empty", "Banks", "Tech"}, {"DEF", "ABC"}},  // ascending, by the cells' own values (Tech's is 999)
        {{1, 1, 1}, {"Tech", "Banks", "Empty"}, {"ABC", "DEF"}},
        {{1, 1, 0}, {"Empty", "Banks", "Tech"}, {"DEF", "ABC"}},
        {{1, 0, 0}, {"Tech", "Banks", "Empty"}, {"ABC", "DEF"}},  // ascending asked, but no sort: by id
    };
    // A copy of the pointer. The name above refers to the first place in the list of children,
    // which holds another node after a sort.
    const auto techNode = tech;  // the reference moves with the sort
    // The cases build on one another. The last one starts from the ascending order, so "Tech" can
    // only return to the front through its id 2, ahead of 5 and 8.
    for (const auto& sort : sorts) {
        // Called on the root alone. The positions below "Tech" must follow, which shows that the
        // sort goes down through every level.
        root->sortChildrenUsingComparator([&](const auto& a, const auto& b) { return F2PRTRowWrapper::compareRow(a, b, sort.options); });
        EXPECT_EQ(order(*root), sort.top) << sort.options.sortOption << "/" << sort.options.sortType;
        EXPECT_EQ(order(*techNode), sort.tech) << sort.options.sortOption << "/" << sort.options.sortType;
    }
}

TEST(PrtRowTreeTest, ASecondRootDepthRowIsLeftOutWithItsSubtree) {
    auto model = modelWith(fixtureTable(basicColumns(), {basicRow("TOTAL", "1", 0, 1), basicRow("G", "1", 1, 2),
                                                         basicRow("AGAIN", "1", 0, 3), basicRow("UNDER", "1", 1, 4)}));
    auto root = F2PRTDataSource::prtNodeFromViewState(*model);
    ASSERT_TRUE(root);
    // Only G hangs below the root. UNDER has depth 1 as well, but it follows AGAIN in the table
    // and so belongs to that row, not to TOTAL.
    ASSERT_EQ(root->children().size(), 1u);
    EXPECT_FALSE(root->findRowWithId("3"));
    EXPECT_FALSE(root->findRowWithId("4"));

    // Every row filtered: no tree, an empty heat map.
    auto zero = modelWith(fixtureTable(basicColumns(), {basicRow("TOTAL", "0", 0, 1), basicRow("P", "0", 1, 2, "0", "P")}), true);
    // With the switch on even the total is dropped for its zero value. The tree then has no root,
    // and the result is null.
    EXPECT_FALSE(F2PRTDataSource::prtNodeFromViewState(*zero));
    // A null node is valid input: the answer still has its "values" array, so a reader can loop
    // over it without a special case.
    const auto pie = F2PRTDataSource::pieModelFromPrtNode(nullptr);
    EXPECT_TRUE(pie["values"].isArray());
    EXPECT_EQ(pie["values"].size(), 0u);
}

TEST(PrtDataSourceTest, HeatMapEntries) {
    // The profit column lands at index 6 and is found by its name or description, not by a place
    // the basic columns fix.
    auto columns = basicColumns();
    columns.push_back({"P&L", "Profit & Loss", Column::CHANGE});
    std::vector<prt_test::FixtureRow> rows = {basicRow("TOTAL", "0", 0, 1), basicRow("A", "110", 1, 2, "0", "A"),
                                              basicRow("B", "50", 1, 3, "0", "B"), basicRow("C", "-5", 1, 4, "0", "C")};
    // One profit for each row. B's equals its market value and C's value is negative, the two
    // cases where no sensible percentage or size exists.
    const char* pnl[] = {"0", "10", "50", "0"};
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].cells.push_back(pnl[i]);
    auto model = modelWith(fixtureTable(columns, rows));
    const auto pie = F2PRTDataSource::pieModelFromPrtNode(F2PRTDataSource::prtNodeFromViewState(*model));
    const auto& values = pie["values"];
    // One entry for each node, the root included, in the order of the table.
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0][0].stringValue(), "1");
    // Field 1 is the parent's id, empty for the root. The entry for A holds "1" there.
    EXPECT_EQ(values[0][1].stringValue(), "");
    EXPECT_EQ(values[0][3].intValue(), 1);
    // 110 + 50 - 5 = 155. The total's own cell says 0 and is not used, and the negative position
    // counts in full.
    EXPECT_DOUBLE_EQ(values[0][4].doubleValue(), 155);  // the children's sum
    EXPECT_EQ(values[1][1].stringValue(), "1");
    // The change is measured against the value before the profit: 110 - 10 = 100, and 10 of 100 is
    // 10 percent.
    EXPECT_DOUBLE_EQ(values[1][5].doubleValue(), 10.0);  // 100 × 10 / (110 − 10)
    // The earlier value would be 50 - 50 = 0, and dividing by it is avoided. The type is checked
    // because the fallback is an integer while a computed percentage is a double.
    EXPECT_TRUE(values[2][5].isInteger());                // value equals its profit: 0
    // An area cannot be negative, so C is drawn with size 0 although its -5 did go into the total
    // above.
    EXPECT_TRUE(values[3][4].isInteger());                // negative value: 0
}

TEST(PrtDataSourceTest, TablesAndSections) {
    // The switch is on for all the tables here, which is why "Empty" is missing from the top
    // level.
    auto model = modelWith(tree(), true);
    // Level tables: top level; below a parent; an unknown parent; the last row as parent.
    const auto sectionNames = [](const std::shared_ptr<F2TableGrid>& grid) {
        std::vector<std::vector<std::string>> out;
        for (const auto& section : grid->sections()) out.push_back(names(section->rows()));
        return out;
    };
    using Names = std::vector<std::vector<std::string>>;
    // The parent stands alone in the first section and its children fill the second, so that
    // sorting can leave the parent on top.
    EXPECT_EQ(sectionNames(F2PRTDataSource::prtTableFromViewState(*model)), (Names{{"TOTAL"}, {"Tech", "Banks"}}));
    EXPECT_EQ(sectionNames(F2PRTDataSource::prtTableFromViewState(*model, 0)), (Names{{"TOTAL"}, {"Tech", "Banks"}}));
    EXPECT_EQ(sectionNames(F2PRTDataSource::prtTableFromViewState(*model, 2)), (Names{{"Tech"}, {"ABC", "DEF"}}));
    // An unknown id gives one section without rows, not the top level.
    EXPECT_EQ(sectionNames(F2PRTDataSource::prtTableFromViewState(*model, 99)), (Names{{}}));
    // Zero and negative ids count as no parent and give the top level.
    EXPECT_EQ(sectionNames(F2PRTDataSource::prtTableFromViewState(*model, -3)), (Names{{"TOTAL"}, {"Tech", "Banks"}}));
    // The last row ("Empty", zero-valued) shows only with the switch off.
    EXPECT_EQ(sectionNames(F2PRTDataSource::prtTableFromViewState(*modelWith(tree()), 8)), (Names{{"Empty"}, {}}));
    // Both children of "Banks" are returned, the exception BNK and the zero-valued ZER, so a
    // caller has to filter them itself.
    EXPECT_EQ(F2PRTDataSource::rowsFromViewState(*model, 5).size(), 2u);  // not filtered

    // All positions: the exception is a position; the zero-data one is hidden while the switch is on.
    auto holdings = F2PRTDataSource::holdingsSectionFromViewState(*model);
    EXPECT_EQ(holdings->sectionType(), 2u);
    EXPECT_EQ(names(holdings->rows()), (std::vector<std::string>{"TOTAL", "ABC", "DEF", "BNK"}));
    // The total gets the id -1 in place of its own 1, while positions keep their table ids, as DEF
    // keeps 4.
    EXPECT_EQ(dynamic_cast<F2TableGridPRTRow&>(*holdings->rows()[0]).rowId(), -1);
    EXPECT_EQ(dynamic_cast<F2TableGridPRTRow&>(*holdings->rows()[2]).rowId(), 4);

    // Holdings columns by name, any case; "Market Value" is a description, not a name.
    for (const char* name : {"mktval", "MKTVAL", "MktVal", "%Px Chg"}) EXPECT_TRUE(F2PRTDataSource::isDisplayableHoldingsColumnName(name)) << name;
    EXPECT_FALSE(F2PRTDataSource::isDisplayableHoldingsColumnName("Market Value"));
    const auto table = F2PRTDataSource::holdingsTableFromViewState(*model);
    // Fatal, because the checks below read the second column.
    ASSERT_EQ(table->columns().size(), 2u);  // "Name" and "MktVal"
    EXPECT_EQ(table->columns()[1]->title(), "MKTVAL");
    EXPECT_EQ(table->columns()[1]->width(), 150);
    // The grid column remembers which table column it shows, so cells can be found even when
    // columns before it are left out.
    EXPECT_EQ(dynamic_cast<F2TableGridPRTColumn&>(*table->columns()[1]).columnIndex(), 1u);
    ASSERT_EQ(table->sections().size(), 1u);
    // This section has type 0 and no total, unlike the all-positions section above with type 2 and
    // the total in front.
    EXPECT_EQ(dynamic_cast<F2TableGridPRTSection&>(*table->sections()[0]).sectionType(), 0u);
    EXPECT_EQ(names(table->sections()[0]->rows()), (std::vector<std::string>{"ABC", "DEF", "BNK"}));

    // Every position worth nothing, with the switch on: columns and an empty section; the
    // all-positions section holds only the total.
    auto nothing = modelWith(fixtureTable(basicColumns(), {basicRow("TOTAL", "0", 0, 1), basicRow("P", "0.00", 1, 2, "0", "P US Equity"),
                                                            basicRow("Q", "-", 1, 3, "0", "Q US Equity")}),
                             true);
    // "0.00" and "-" both read as zero, so neither position is left.
    const auto nothingTable = F2PRTDataSource::holdingsTableFromViewState(*nothing);
    EXPECT_EQ(nothingTable->columns().size(), 2u);
    ASSERT_EQ(nothingTable->sections().size(), 1u);
    EXPECT_TRUE(nothingTable->sections()[0]->rows().empty());
    EXPECT_EQ(names(F2PRTDataSource::holdingsSectionFromViewState(*nothing)->rows()), std::vector<std::string>{"TOTAL"});

    // Without a table: columns and sections absent.
    auto empty = F2PrtViewStateModel::create("PRT NONE", "Linux");
    // No reply has been delivered to this model, so there is no table. The builders return empty
    // objects that can be used without a null check, while the tree is null.
    EXPECT_TRUE(F2PRTDataSource::holdingsTableFromViewState(*empty)->sections().empty());
    EXPECT_TRUE(F2PRTDataSource::holdingsSectionFromViewState(*empty)->rows().empty());
    EXPECT_FALSE(F2PRTDataSource::prtNodeFromViewState(*empty));
}

TEST(PrtDataSourceTest, SecurityParseKeysFromLinks) {
    // The key runs from the marker to the next ";" or to the end of the link. In the second case
    // the first link has nothing between them and the next has no marker, so the third supplies
    // the key. The byte C3 begins a two-byte character in UTF-8 but is followed by a space, and FF
    // never occurs in UTF-8, so both keys are rejected.
    const struct {
        std::vector<std::string> links;
        const char* key;
    } cases[] = {
        {{"security:ABC US Equity;ABC CORP"}, "ABC US Equity"},
        {{"security:;x", "other:1;2", "security:DEF US Equity"}, "DEF US Equity"},
        {{"security:;x"}, "security:;x"},  // nothing after the marker: the primary link
        {{"a;b security:XYZ US Equity"}, "XYZ US Equity"},  // the ";" before the marker
        // A key that is not UTF-8 gives way to the primary link, not to a later link.
        {{"view:1;x", "security:AB\xC3 US;y", "security:DEF US Equity"}, "view:1;x"},
        {{"security:AB\xFF;y"}, "security:AB\xFF;y"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        // The links belong to the row and not to its cell, so the name stays the same while they
        // vary.
        auto table = fixtureTable({{"Name", "Short Name"}}, {{{"NAME"}, c.links}});
        const auto security = F2PRTDataSource::securityForRow(table->rows()[0]);
        ASSERT_TRUE(security);
        EXPECT_EQ(security->parsekeyable(), c.key);
        // Name, type and ticker flag are expected in every case, even without links, so a failed
        // search for a key does not make the security unusable.
        EXPECT_EQ(security->name(), std::optional<std::string>("NAME"));
        EXPECT_EQ(security->type(), 1);
        EXPECT_TRUE(security->isKestrolanTicker());
    }
}

TEST(PrtDataSourceTest, DemoGrowthPortfolio) {
    auto services = testgateway::PortfolioServices::create();
    auto view = prt_test::serviceView(*services, testgateway::PortfolioServices::kGrowthKey);
    ASSERT_TRUE(view);
    auto model = F2PrtViewStateModel::create(testgateway::PortfolioServices::kGrowthKey, "Linux");
    // Switched on before the view is delivered, so the first computation already leaves the
    // zero-valued position out.
    model->viewState()->hideZeroDataRows_ = true;
    model->dataProviderLoadedViewData(*model->dataProvider(), view, 1000, true);
    auto root = F2PRTDataSource::prtNodeFromViewState(*model);
    ASSERT_TRUE(root);
    ASSERT_EQ(root->children().size(), 3u);
    EXPECT_EQ(root->children()[0]->name(), "Information Technology");
    EXPECT_EQ(root->childLeafNodeCount(), 6);  // the exception and the position of zero value left out
    // Benchmark columns show while a benchmark list id is set.
    const auto level = F2PRTDataSource::prtTableFromViewState(*model);
    // The titles are collected first because they are searched twice, once for a column that must
    // be there and once for one that must not.
    std::vector<std::string> titles;
    for (const auto& column : level->columns()) titles.push_back(column->title());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "BMK WGT"), titles.end());
    EXPECT_EQ(std::find(titles.begin(), titles.end(), "CURR"), titles.end());  // a security column above the positions
    const auto columnsOnly = F2PRTDataSource::emptyPrtTableFromViewState(*model);
    // More columns than the level table, since that one leaves out columns that do not fit the
    // rows on screen, such as the currency.
    EXPECT_GT(columnsOnly->columns().size(), level->columns().size());
    EXPECT_TRUE(columnsOnly->sections().empty());
}

}  // namespace
