// Row ordering of the market grids: numbers, texts, dates and times, and the rules that keep the
// ordering strict for any mix of cells (NaN, texts that are not dates, other kinds, missing cells).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/text/TimeZone.h"
#include "src/datagrid/datasources/RowComparator.h"
#include "src/dataservices/ViewLib/ViewData.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"
#include "tests/datagrid/MarketTestSupport.h"

namespace {

using market_test::columnTexts;
using market_test::fixtureRow;
using market_test::fixtureView;
using market_test::FixtureTable;

// Stands in a numeric cell that has no number; the cells using it show "n/a".
const double kSortNaN = std::nan("");

// Type, text and value are set separately, so a case can make text and value disagree and show
// which of them the ordering reads.
struct Cell {
    Column::Type type;
    std::string text;
    double value;
};

// Each row has a single cell, so only sort column 0 finds one; any other column makes the row
// count as lacking its sort cell.
std::vector<std::shared_ptr<Row>> rowsOf(const std::vector<Cell>& cells) {
    std::vector<std::shared_ptr<Row>> rows;
    for (const auto& cell : cells) rows.push_back(fixtureRow(cell.type, cell.text, cell.value));
    return rows;
}

// Takes the rows by value, so the caller's order is left alone. std::sort does not keep equal rows
// in their input order, so the result is fixed only where the comparator tells rows apart or their
// texts are the same.
std::vector<std::string> sorted(std::vector<std::shared_ptr<Row>> rows, GridSortOptions options) {
    std::sort(rows.begin(), rows.end(), RowComparator(options));
    return columnTexts(rows, options.sortColumn);
}

struct SortCase {
    const char* name;
    std::vector<Cell> cells;
    std::int32_t sortType;
    std::vector<std::string> expected;
};

TEST(SortRowComparator, OrdersEachKindOfColumnInEachDirection) {
    // Signs and magnitudes give different orders here: relative ascending is -5, -1, 0, 2, while
    // absolute ascending compares 5, 1, 0 and 2 and gives 0, -1, 2, -5.
    const std::vector<Cell> changes = {
        {Column::CHANGE, "-5", -5}, {Column::CHANGE, "2", 2}, {Column::CHANGE, "-1", -1}, {Column::CHANGE, "0", 0}};
    // Capitals sort before small letters, so "abc" is last when ascending. "ABC" comes before the
    // longer "ABCD", which comes before "ABD" because C precedes D in the third place.
    const std::vector<Cell> texts = {
        {Column::STRING, "ABD", 0}, {Column::STRING, "ABCD", 0}, {Column::STRING, "ABC", 0}, {Column::STRING, "abc", 0}};
    // Two NaN rows lie between numbers. A plain less-than answers false for NaN against
    // everything, which would make it equal to both -1 and 3; the comparator has to place it
    // explicitly, after the numbers in both directions.
    const std::vector<Cell> withNaN = {{Column::PRICE, "3", 3},
                                       {Column::PRICE, "n/a", kSortNaN},
                                       {Column::PRICE, "-1", -1},
                                       {Column::PRICE, "n/a", kSortNaN},
                                       {Column::PRICE, "2", 2}};
    // By magnitude "-9 X" would come first.
    const std::vector<Cell> securities = {{Column::SECURITY, "-9 X", 1}, {Column::SECURITY, "-1 Y", -9}};
    // Dates and times run opposite to numbers: the ascending types put the later one first, so the
    // descending case lists 10:00:00 before 11:00:00. Unparsable ones follow the parsable in both
    // directions shown. In the mixed case INT and CHANGE compare as numbers (1, 5), then come the
    // time and the unparsable "garbage", and DEFAULT sorts among the texts, "ABC" before "abc".
    const std::vector<SortCase> cases = {
        {"relative ascending", changes, GridSortTypeRelativeAscending, {"-5", "-1", "0", "2"}},
        {"absolute ascending", changes, GridSortTypeAbsoluteAscending, {"0", "-1", "2", "-5"}},
        {"absolute descending", changes, GridSortTypeAbsoluteDescending, {"-5", "2", "-1", "0"}},
        {"relative descending", changes, GridSortTypeRelativeDescending, {"2", "0", "-1", "-5"}},
        {"texts ascending", texts, GridSortTypeRelativeAscending, {"ABC", "ABCD", "ABD", "abc"}},
        {"texts descending", texts, GridSortTypeAbsoluteDescending, {"abc", "ABD", "ABCD", "ABC"}},
        {"times: later first", {{Column::TIME, "09:00:00", 0}, {Column::TIME, "15:30:00", 0}},
         GridSortTypeRelativeAscending, {"15:30:00", "09:00:00"}},
        {"dates: later first", {{Column::DATE, "12/31/13", 0}, {Column::DATE, "01/02/14", 0}},
         GridSortTypeRelativeAscending, {"01/02/14", "12/31/13"}},
        {"time of today after an old date", {{Column::DATE, "01/02/14", 0}, {Column::TIME, "00:00:01", 0}},
         GridSortTypeRelativeAscending, {"00:00:01", "01/02/14"}},
        {"NaN after the numbers ascending", withNaN, GridSortTypeRelativeAscending, {"-1", "2", "3", "n/a", "n/a"}},
        {"NaN after the numbers descending", withNaN, GridSortTypeRelativeDescending, {"3", "2", "-1", "n/a", "n/a"}},
        {"unparsable times after the times",
         {{Column::TIME, "late", 0}, {Column::TIME, "10:00:00", 0}, {Column::DATE, "13/45/99", 0},
          {Column::TIME, "11:00:00", 0}},
         GridSortTypeRelativeDescending, {"10:00:00", "11:00:00", "late", "13/45/99"}},
        {"mixed kinds: numbers, then dates and times, then texts",
         {{Column::STRING, "abc", 0}, {Column::CHANGE, "5", 5}, {Column::TIME, "10:00:00", 0},
          {Column::TIME, "garbage", 0}, {Column::INT, "1", 1}, {Column::DEFAULT, "ABC", 0}},
         GridSortTypeRelativeAscending, {"1", "5", "10:00:00", "garbage", "ABC", "abc"}},
        {"securities by text in the absolute types", securities, GridSortTypeAbsoluteAscending, {"-1 Y", "-9 X"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sorted(rowsOf(c.cells), {0, GridSortOptionAllRows, c.sortType}), c.expected);
    }
}

TEST(SortRowComparator, RowsWithoutTheSortCellGoLastInBothDirections) {
    auto wide = fixtureView({FixtureTable{{Column::STRING, Column::CHANGE},
                                          {{{"A", 0}, {"1", 1}}, {{"B", 0}, {"3", 3}}},
                                          {},
                                          {}}});
    std::vector<std::shared_ptr<Row>> rows = wide->tableModels()[0]->rows();
    // The one-cell row goes in the middle, so finding it last is the work of the sort and not of
    // its starting place.
    rows.insert(rows.begin() + 1, fixtureRow(Column::STRING, "short", 0));
    for (const std::int32_t type : {GridSortTypeRelativeAscending, GridSortTypeRelativeDescending}) {
        auto copy = rows;
        std::sort(copy.begin(), copy.end(), RowComparator({1, GridSortOptionAllRows, type}));
        // The sort runs on column 1, which the short row lacks, and the check reads column 0,
        // which all three rows have.
        EXPECT_EQ(columnTexts(copy, 0).back(), "short");
    }
}

// Irreflexive, asymmetric, transitive, with transitive incomparability: what std::sort needs.
TEST(SortRowComparator, IsAStrictWeakOrderingOverAnyMixOfCells) {
    // The cells are picked to collide: NaN in two numeric types, unparsable texts in both DATE and
    // TIME, "1" as a number and as a text, "bad" as a date and as a security, and an empty text. A
    // rule that treats one pair differently from its neighbours shows up in some triple.
    auto rows = rowsOf({{Column::CHANGE, "1", 1},
                        {Column::CHANGE, "n/a", kSortNaN},
                        {Column::REAL, "-2", -2},
                        {Column::PRICE, "n/a", kSortNaN},
                        {Column::TIME, "10:00:00", 0},
                        {Column::DATE, "bad", 0},
                        {Column::DATE, "01/02/14", 0},
                        {Column::TIME, "also bad", 0},
                        {Column::STRING, "1", 0},
                        {Column::SECURITY, "bad", 0},
                        {Column::STRING, "", 0}});
    auto wide = fixtureView({FixtureTable{{Column::STRING, Column::STRING}, {{{"x", 0}, {"y", 0}}}, {}, {}}});
    // This row alone has a second cell. With sort column 1 the other eleven rows lack the sort
    // cell, so the loops also cover rows without one against each other and against a row that has
    // it.
    rows.push_back(wide->tableModels()[0]->rows()[0]);
    for (const std::int32_t type : {0, 1, 2, 3}) {
        for (const std::int32_t column : {0, 1}) {
            SCOPED_TRACE("type " + std::to_string(type) + " column " + std::to_string(column));
            const RowComparator less({column, GridSortOptionAllRows, type});
            // Two rows are equivalent when neither goes before the other, which is how std::sort
            // sees equality.
            const auto equivalent = [&](const auto& a, const auto& b) { return !less(a, b) && !less(b, a); };
            for (const auto& a : rows) {
                ASSERT_FALSE(less(a, a));
                for (const auto& b : rows) {
                    if (less(a, b)) {
                        ASSERT_FALSE(less(b, a));
                    }
                    // All triples are tried, 12 x 12 x 12 = 1728 for each of the eight pairs of
                    // type and column, so no rule depends on a lucky input order.
                    for (const auto& c : rows) {
                        if (less(a, b) && less(b, c)) {
                            ASSERT_TRUE(less(a, c));
                        }
                        // This is the property that a plain comparison with NaN breaks: 1 and NaN
                        // would tie, NaN and -2 would tie, yet -2 goes before 1.
                        if (equivalent(a, b) && equivalent(b, c)) {
                            ASSERT_TRUE(equivalent(a, c));
                        }
                    }
                }
            }
        }
    }
}

// "Today" is the device's day, by its clock and in its time zone: a time of day falls on that
// day, whatever the host's clock and TZ say.
TEST(SortRowComparator, TodayIsTheDevicesDay) {
    // The clock is fixed half an hour before midnight UTC, so moving the zone eastwards changes
    // the day: at UTC+14 the same instant is 13:30 on the 15th.
    platform::Clock::useVirtual(platform::Date{1552606200});  // 2019-03-14 23:30 UTC
    struct ZoneCase {
        const char* zone;
        std::vector<std::string> expected;  // later first
    };
    // In UTC 23:00:00 is today, an hour before the 15th begins; in Kiritimati (UTC+14) the
    // device's day is the 15th, so 23:00:00 comes after the 15th's midnight.
    for (const auto& [zone, expected] : {ZoneCase{"UTC", {"03/15/19", "23:00:00", "03/14/19"}},
                                         ZoneCase{"Pacific/Kiritimati", {"23:00:00", "03/15/19", "03/14/19"}}}) {
        // The zone is set before the rows and the comparator are made inside sorted, so both see
        // the new day.
        platform::text::TimeZone::setLocal(platform::text::TimeZone::named(zone));
        EXPECT_EQ(sorted(rowsOf({{Column::DATE, "03/14/19", 0}, {Column::TIME, "23:00:00", 0}, {Column::DATE, "03/15/19", 0}}),
                         {0, GridSortOptionAllRows, GridSortTypeRelativeAscending}),
                  expected)
            << zone;
    }
    // Clock and zone are set through static calls and would carry over into later tests. The check
    // in the loop does not abort on a mismatch, so these two lines still run.
    platform::text::TimeZone::setLocal(std::nullopt);
    platform::Clock::useReal();
}

}  // namespace
