/*
 * Checks how a portfolio's parameter list and its view state interpret tables, first on small ones
 * built in memory and then on the demo service's view. Handing a table to setTableDataModel does
 * the whole first pass: columns are found by their descriptions, then depth, holdings, exceptions
 * and the rows to show follow from the cells. The drill path, mode and zero-data switch are plain
 * fields, so a test that changes one after loading calls computeDisplayableRows before it looks at
 * the rows again. Column checks need no such call, as they answer from the current parameters and
 * switches. Log messages count as results too, caught by a capture that has to exist before the
 * call that writes them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "src/dataservices/ViewLib/ViewData.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"
#include "src/foundation/kxcpplib/viewlib/TextParameter.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/portfolios/Model/PrtParameters.h"
#include "src/portfolios/Model/PrtViewState.h"
#include "testing/gateway/portfolios/PortfolioServices.h"
#include "tests/portfolios/PortfolioFixture.h"

namespace {

using prt_test::basicColumns;
using prt_test::basicRow;
using prt_test::fixtureTable;
using prt_test::PrtLogCapture;

// Keeps the order of the rows and any duplicates, so comparing the result with a list checks the
// sequence as well as the membership.
std::vector<std::string> names(const PrtViewState& state, const std::vector<std::shared_ptr<Row>>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(state.nameOfRow(row));
    return out;
}

// Total, two groups with positions below, in pre-order.
std::shared_ptr<TableDataModel> treeTable() {
    // Row ids run from 1 in table order, so a row's id is its index plus one. BNK carries the
    // exception flag and ZER a zero value, which gives "Banks" one child for each reason a row can
    // be left out.
    return fixtureTable(basicColumns(), {
                                            basicRow("TOTAL", "300", 0, 1),
                                            basicRow("Tech", "200", 1, 2),
                                            basicRow("ABC", "150", 2, 3, "0", "ABC US Equity"),
                                            basicRow("DEF", "50", 2, 4, "0", "DEF US Equity"),
                                            basicRow("Banks", "100", 1, 5),
                                            basicRow("BNK", "100", 2, 6, "1", "BNK US Equity"),
                                            basicRow("ZER", "0.00", 2, 7, "0", "ZER US Equity"),
                                        });
}

TEST(PrtParametersTest, PositionsWhateverTheKeysAndSharedObjects) {
    // Without arguments the list already holds six entries. By position they are benchmark name,
    // benchmark id, first aggregation, second aggregation, session id and timestamp.
    auto parameters = PrtParameters::create();
    EXPECT_EQ(parameters->benchmarkName(), "Default");
    EXPECT_EQ(parameters->benchmarkLid(), "");
    ASSERT_EQ(parameters->get().size(), 6u);
    EXPECT_EQ(parameters->get()[4]->key(), "sessionId");

    // A server list with other keys: positions alone count, and the objects are shared.
    ParameterList server;
    // The comma joins both calls into the single statement this loop has for a body, so each new
    // parameter gets its value before the next is added.
    for (const char* value : {"Bench", "B:1", "SECTORS", "INDUSTRIES", "S-9", "T"})
        server.push_back(TextParameter::createTextParameter(std::string("k") + value, "", "", true, true)),
            server.back()->setCurrentValue(value);
    parameters->set(server);
    parameters->set(parameters->get());  // its own list: nothing changes, the objects stay shared
    // A fatal check, because the loop below indexes both lists with the same i.
    ASSERT_EQ(parameters->get().size(), server.size());
    for (std::size_t i = 0; i < server.size(); ++i) EXPECT_EQ(parameters->get()[i], server[i]) << i;
    EXPECT_EQ(parameters->firstAggregation(), "SECTORS");
    EXPECT_EQ(parameters->secondAggregation(), "INDUSTRIES");
    EXPECT_EQ(parameters->timestamp(), "T");
    parameters->clearSessionId();
    // The session id was cleared through the parameters, yet the server's own object reads empty:
    // both lists point at one object.
    EXPECT_EQ(server[4]->currentValueString(), "");
    // The id comes first and the name second, the reverse of their places in the list: "B:2" lands
    // at position 1 and "Other" at position 0.
    parameters->setBenchmark("B:2", "Other");
    EXPECT_EQ(server[1]->currentValueString(), "B:2");
    EXPECT_EQ(server[0]->currentValueString(), "Other");
}

TEST(PrtParametersTest, ShortListReadsEmptyAndIgnoresWrites) {
    auto parameters = PrtParameters::create();
    // Two entries fill only positions 0 and 1, so the session id at 4 and the timestamp at 5 lie
    // past the end.
    ParameterList shortList{TextParameter::createTextParameter("benchmarkName", "", "", true, true),
                            TextParameter::createTextParameter("benchmarkLid", "", "", true, true)};
    shortList[0]->setCurrentValue("Bench");
    parameters->set(shortList);
    EXPECT_EQ(parameters->benchmarkName(), "Bench");
    EXPECT_EQ(parameters->sessionId(), "");
    EXPECT_EQ(parameters->timestamp(), "");
    parameters->clearSessionId();
    parameters->clearTimestamp();
    // Clearing a value that has no entry must not lengthen the list to make room for it.
    EXPECT_EQ(parameters->get().size(), 2u);
    parameters->set({});
    EXPECT_EQ(parameters->benchmarkName(), "");
    parameters->setBenchmark("X", "Y");
    EXPECT_TRUE(parameters->get().empty());
}

TEST(PrtViewStateTest, ReadsNumbersFromDisplayTexts) {
    // The two readers stop at different places. "1e3" is 1000.0 as a double but 1 as an integer,
    // because the integer stops at the "e"; "-2.5E-1" gives -0.25 and -2 in the same way. "1e999"
    // is too large for a double and reads 0.0, not infinity. "nan", "inf" and "0x10" read as zero
    // in both, although the C library's strtod would accept them.
    const struct {
        const char* text;
        double number;
        int integer;
    } cases[] = {
        {"0.00", 0.0, 0}, {"-", 0.0, 0}, {"", 0.0, 0}, {"1,234", 1.0, 1}, {" 12.5x", 12.5, 12}, {"-3.25", -3.25, -3},
        {"abc", 0.0, 0},  {"nan", 0.0, 0}, {"inf", 0.0, 0}, {"0x10", 0.0, 0}, {"1e3", 1000.0, 1}, {"-2.5E-1", -0.25, -2},
        {"1e999", 0.0, 1},
    };
    for (const auto& c : cases) {
        // The readers take a row and a column index, so every text is wrapped in a table of one
        // cell.
        auto table = fixtureTable({{"A", "A"}}, {{{c.text}}});
        const auto& row = table->rows().at(0);
        EXPECT_EQ(PrtViewState::doubleFromRow(row, 0), c.number) << c.text;
        EXPECT_EQ(PrtViewState::intFromRow(row, 0), c.integer) << c.text;
    }
    auto table = fixtureTable({{"A", "A"}}, {{{"7"}}});
    // Index -1 is what the column mapping holds for a column it did not find. The integer reader
    // answers -1 and the double reader 0.0, so a missing row id cannot be mistaken for a real id
    // of 0.
    EXPECT_EQ(PrtViewState::intFromRow(table->rows()[0], -1), -1);
    EXPECT_EQ(PrtViewState::doubleFromRow(table->rows()[0], -1), 0.0);
}

TEST(PrtViewStateTest, MappingHoldingsExceptionsAndLevelRows) {
    auto state = PrtViewState::create();
    // Computing without a table must be harmless: it leaves no rows, and the state does not count
    // as top level.
    state->computeDisplayableRows();
    EXPECT_TRUE(state->displayableRows().empty());
    EXPECT_FALSE(state->isTopLevel());

    state->setTableDataModel(treeTable());
    const auto mapping = state->columnMapping();
    EXPECT_EQ(mapping.columnIndexName_, 0);
    EXPECT_EQ(mapping.columnIndexRowId_, 3);
    // The basic columns include no weight, and -1 records that.
    EXPECT_EQ(mapping.columnIndexWeight_, -1);
    EXPECT_EQ(state->maxDepth_, 2);
    EXPECT_EQ(state->drillPath_, std::vector<int>{1});
    EXPECT_TRUE(state->isTopLevel());
    // Holdings are the positions at any depth in table order. The exception BNK and the
    // zero-valued ZER both belong to them, since only the displayed rows are filtered.
    EXPECT_EQ(names(*state, state->holdings()), (std::vector<std::string>{"ABC", "DEF", "BNK", "ZER"}));
    EXPECT_EQ(state->exceptions(), std::vector<std::string>{"BNK"});
    // The parent comes first, then the rows one level below it. Positions at depth 2 stay out
    // until their group is drilled into.
    EXPECT_EQ(names(*state, state->displayableRows()), (std::vector<std::string>{"TOTAL", "Tech", "Banks"}));

    // Drilled into "Banks": the exception is left out; zero data only while the switch is on.
    state->drillPath_ = {1, 5};
    // The last id in the path, 5, names the parent whose children are wanted.
    state->computeDisplayableRows();
    EXPECT_EQ(names(*state, state->displayableRows()), (std::vector<std::string>{"Banks", "ZER"}));
    state->hideZeroDataRows_ = true;
    state->computeDisplayableRows();
    EXPECT_EQ(names(*state, state->displayableRows()), std::vector<std::string>{"Banks"});
    // Index 3 of the holdings is still ZER, so the switch has taken it from the displayed rows but
    // not from the holdings.
    EXPECT_TRUE(state->isZeroDataRow(state->holdings()[3]));

    // Securities mode: every position below the parent.
    state->hideZeroDataRows_ = false;
    state->drillPath_ = {1};
    state->mode_ = 1;
    state->computeDisplayableRows();
    // Mode 1 drops the groups between parent and positions, so ABC at depth 2 follows TOTAL
    // directly. BNK is missing because exceptions are filtered here as well.
    EXPECT_EQ(names(*state, state->displayableRows()), (std::vector<std::string>{"TOTAL", "ABC", "DEF", "ZER"}));
    // The path is {1} again, but the mode counts too: the securities view is not the top level.
    EXPECT_FALSE(state->isTopLevel());
    state->mode_ = 7;
    // A mode the state does not know yields no rows at all, not the rows of an earlier mode.
    state->computeDisplayableRows();
    EXPECT_TRUE(state->displayableRows().empty());
}

TEST(PrtViewStateTest, DrillPathKeptOrResetByTheRowCount) {
    const struct {
        int lastId;
        std::vector<int> after;
    } cases[] = {{7, {1, 7}}, {8, {1}}, {-1, {1}}};  // 7 rows: the count itself stays; -1 is huge unsigned
    for (const auto& c : cases) {
        auto state = PrtViewState::create();
        // The path is set before the table arrives, as happens when a reply comes in while the
        // user is drilled in. Loading then decides whether the path still fits the new table.
        state->drillPath_ = {1, c.lastId};
        state->setTableDataModel(treeTable());
        EXPECT_EQ(state->drillPath_, c.after) << c.lastId;
    }
}

TEST(PrtViewStateTest, MissingColumnsAndSwitches) {
    // The capture has to exist before the table is set, because setting it already tests rows for
    // exceptions and logs.
    PrtLogCapture log;
    // No exception column: every test logs and answers false.
    auto noFlag = fixtureTable({{"Name", "Short Name"}, {"MktVal", "Market Value"}, {"Depth", "(hidden)Depth"}, {"Row", "(hidden)Row"}},
                               {{{"TOTAL", "1", "0", "1"}}, {{"A", "1", "1", "2"}}});
    auto state = PrtViewState::create();
    state->setTableDataModel(noFlag);
    EXPECT_TRUE(state->exceptions().empty());
    EXPECT_TRUE(log.has("Out of bounds: this->columnIndexException=-1 < row->dataCells().size()=4"));
    // Emptied so that the next match can only come from the direct call to isException.
    log.clear();
    EXPECT_FALSE(state->isException(noFlag->rows()[1], false));
    EXPECT_TRUE(log.has("Out of bounds: this->columnIndexException=-1 < row->dataCells().size()=4"));
    // The answer false means "no exception", so a table without that column still shows all its
    // rows.
    EXPECT_EQ(state->displayableRows().size(), 2u);
    // A row without cells is reported as such, and is neither an exception nor a security.
    log.clear();
    const auto bare = Row::createRow();
    EXPECT_FALSE(state->isException(bare, false));
    EXPECT_TRUE(log.has("row contains no cells"));
    EXPECT_FALSE(state->isSecurityRow(bare));

    // No market value column with the switch on: nothing shows, every row is zero-data.
    auto noValue = fixtureTable({{"Name", "Short Name"}, {"Depth", "(hidden)Depth"}, {"Row", "(hidden)Row"}, {"IsExc", "(hidden)IsExc"}},
                                {{{"TOTAL", "0", "1", "0"}}});
    state = PrtViewState::create();
    // Set before the table, since loading computes the displayed rows at once and would otherwise
    // use the switch's old value.
    state->hideZeroDataRows_ = true;
    state->setTableDataModel(noValue);
    EXPECT_TRUE(state->displayableRows().empty());
    EXPECT_TRUE(state->isZeroDataRow(noValue->rows()[0]));

    // No row id column: every row is logged and skipped.
    auto noId = fixtureTable({{"Name", "Short Name"}, {"Depth", "(hidden)Depth"}, {"IsExc", "(hidden)IsExc"}}, {{{"TOTAL", "0", "0"}}});
    state = PrtViewState::create();
    log.clear();
    state->setTableDataModel(noId);
    EXPECT_TRUE(state->displayableRows().empty());
    // The row id reads -1 because its column is missing, while both depths are a valid 0. The
    // message names the row by its first cell.
    EXPECT_TRUE(log.has("Couldn't get depth(0)/rowId(-1)/currentDepth(0) from row beginning TOTAL"));

    // A flagged group above the positions is left out of the rows shown (and so is what lies
    // under it at this level), but only flagged positions are listed as exceptions.
    auto flaggedGroup = fixtureTable(basicColumns(), {basicRow("TOTAL", "3", 0, 1), basicRow("G", "3", 1, 2, "1"),
                                                      basicRow("P", "3", 2, 3, "0", "P US Equity"), basicRow("H", "3", 1, 4)});
    state = PrtViewState::create();
    state->setTableDataModel(flaggedGroup);
    // G has the flag but no security, so it is not a position and does not enter the list.
    EXPECT_TRUE(state->exceptions().empty());
    EXPECT_EQ(names(*state, state->displayableRows()), (std::vector<std::string>{"TOTAL", "H"}));

    // Two columns with one description: the later one is the one read.
    auto twice = fixtureTable({{"Name", "Short Name"}, {"Alias", "Short Name"}}, {{{"FIRST", "SECOND"}}});
    state = PrtViewState::create();
    state->setTableDataModel(twice);
    EXPECT_EQ(state->columnMapping().columnIndexName_, 1);
    EXPECT_EQ(state->nameOfRow(twice->rows()[0]), "SECOND");

    // A single row is its own parent.
    auto one = fixtureTable(basicColumns(), {basicRow("ONLY", "5", 0, 1)});
    state = PrtViewState::create();
    state->setTableDataModel(one);
    // With nothing below it the row is still shown, so a portfolio of one row does not come out
    // blank.
    EXPECT_EQ(names(*state, state->displayableRows()), std::vector<std::string>{"ONLY"});
}

TEST(PrtViewStateTest, DisplayableColumnsAndSelectableRows) {
    // The two columns added here follow six basic ones, so the currency is index 6 and the
    // benchmark weight index 7.
    auto columns = basicColumns();
    columns.push_back({"Curr", "(security)Currency"});
    columns.push_back({"Bmk", "x(benchmark)Weight"});  // the markers count anywhere in the text
    std::vector<prt_test::FixtureRow> rows = {basicRow("TOTAL", "3", 0, 1), basicRow("G", "3", 1, 2), basicRow("P", "3", 2, 3, "0", "P")};
    // Each row gets two more cells to match the two added columns.
    for (auto& row : rows) row.cells.insert(row.cells.end(), {"USD", "1"});
    auto state = PrtViewState::create();
    state->setTableDataModel(fixtureTable(columns, rows));
    EXPECT_FALSE(state->isDisplayableColumnIndex(7));  // benchmark without parameters
    EXPECT_TRUE(state->isDisplayableColumnIndex(0));
    EXPECT_FALSE(state->isDisplayableColumnIndex(2));  // hidden
    EXPECT_FALSE(state->isDisplayableColumnIndex(6));  // security columns above the positions
    // The second argument lets security columns through even while groups are on screen.
    EXPECT_TRUE(state->isDisplayableColumnIndex(6, true));
    // Index 8 is one past the last of the eight columns.
    EXPECT_FALSE(state->isDisplayableColumnIndex(8));
    state->setParameters(PrtParameters::create("Bench", "B:1"));
    // No recompute is needed: the check looks at the benchmark parameters when it is asked.
    EXPECT_TRUE(state->isDisplayableColumnIndex(7));
    state->hideBenchmarkColumns_ = true;
    EXPECT_FALSE(state->isDisplayableColumnIndex(7));

    // At the top the total is selectable (groups below it), and so is the group; at the positions
    // level the parent is not.
    EXPECT_TRUE(state->isSelectableNonSecurityRow(0));
    EXPECT_TRUE(state->isSelectableNonSecurityRow(1));
    // Indexes count displayed rows, here TOTAL at 0 and G at 1. Index 2 is past the end and
    // answers false.
    EXPECT_FALSE(state->isSelectableNonSecurityRow(2));
    // The securities view at the top: security columns show and the total is not selectable.
    state->mode_ = 1;
    state->computeDisplayableRows();
    EXPECT_TRUE(state->isDisplayableColumnIndex(6));
    EXPECT_FALSE(state->isSelectableNonSecurityRow(0));
    state->mode_ = 0;
    state->drillPath_ = {1, 2};
    state->computeDisplayableRows();
    EXPECT_TRUE(state->isDisplayableColumnIndex(6));
    EXPECT_FALSE(state->isSelectableNonSecurityRow(0));
    EXPECT_FALSE(state->isSelectableNonSecurityRow(1));  // a position
}

TEST(PrtViewStateTest, RowLookupsAndSortingWithStrangeValues) {
    auto state = PrtViewState::create();
    state->setTableDataModel(treeTable());
    EXPECT_EQ(state->getIndexOfRowID(4), 3);
    EXPECT_TRUE(state->hasRowWithRowID(7));
    EXPECT_EQ(state->getIndexOfRowID(99), -1);
    EXPECT_EQ(state->nameOfRow(state->getRowWithID(5)), "Banks");
    // An unknown id gives an empty row instead of a null pointer, so callers can use the result
    // directly. The loop confirms that it is not one of the table's own rows.
    const auto missing = state->getRowWithID(99);
    EXPECT_EQ(missing->dataCellCount(), 0);
    for (const auto& row : state->tableDataModel_->rows()) EXPECT_NE(row, missing);

    // True sorts descending: 150, 100, 50, 0.
    state->sortHoldings("Market Value", true);
    EXPECT_EQ(names(*state, state->holdings()), (std::vector<std::string>{"ABC", "BNK", "DEF", "ZER"}));
    state->sortHoldings("Market Value", false);
    EXPECT_EQ(names(*state, state->holdings()), (std::vector<std::string>{"ZER", "DEF", "BNK", "ABC"}));
    // An unknown description leaves the order of the previous sort in place.
    state->sortHoldings("No Such Column", true);
    EXPECT_EQ(names(*state, state->holdings()), (std::vector<std::string>{"ZER", "DEF", "BNK", "ABC"}));
    // Texts that are no numbers all read 0.0: the order stays.
    state->sortHoldings("(hidden)Security", true);
    EXPECT_EQ(names(*state, state->holdings()), (std::vector<std::string>{"ZER", "DEF", "BNK", "ABC"}));

    // Many rows, many of them equal, texts that are no numbers among them.
    std::vector<prt_test::FixtureRow> rows{basicRow("TOTAL", "1", 0, 1)};
    // Every third value is "n/a", which reads 0.0, and the others repeat within 0 to 16. Row 4
    // holds "4" and row 21 "n/a". The many ties would expose a comparator that claims both a
    // before b and b before a, which std::sort does not tolerate.
    for (int i = 0; i < 200; ++i) rows.push_back(basicRow("P" + std::to_string(i), i % 3 == 0 ? "n/a" : std::to_string(i % 17), 1, i + 2, "0", "S"));
    // The same state takes a second table, so its holdings must be replaced, not added to.
    state->setTableDataModel(fixtureTable(basicColumns(), rows));
    state->sortHoldings("Market Value", false);
    ASSERT_EQ(state->holdings().size(), 200u);
    // Neighbours may be equal, so only a value that drops from one row to the next fails.
    for (std::size_t i = 1; i < state->holdings().size(); ++i)
        EXPECT_LE(PrtViewState::doubleFromRow(state->holdings()[i - 1], 1), PrtViewState::doubleFromRow(state->holdings()[i], 1));
}

TEST(PrtViewStateTest, DemoPortfolioReadsAsATree) {
    auto services = testgateway::PortfolioServices::create();
    auto view = prt_test::serviceView(*services, testgateway::PortfolioServices::kGrowthKey);
    ASSERT_TRUE(view);
    auto state = PrtViewState::create();
    state->setTableDataModel(view->tableModels().at(0));
    auto parameters = PrtParameters::create();
    parameters->set(view->parameters());
    state->setParameters(parameters);
    EXPECT_EQ(parameters->firstAggregation(), "GICS SECTORS");
    EXPECT_EQ(parameters->sessionId(), "S-1");
    EXPECT_EQ(parameters->benchmarkLid(), "ABM:1");
    EXPECT_EQ(state->maxDepth_, 3);
    EXPECT_EQ(state->exceptions(), std::vector<std::string>{"GEN LABS"});
    EXPECT_EQ(names(*state, state->displayableRows()),
              (std::vector<std::string>{"TOTAL", "Information Technology", "Health Care", "Financials"}));
    EXPECT_EQ(state->holdings().size(), 8u);
    // The closed portfolio yields a null view, which callers have to check before they use it.
    EXPECT_FALSE(prt_test::serviceView(*services, testgateway::PortfolioServices::kClosedKey));
}

}  // namespace
