/*
 * Builds small JSON replies, gives them to F2MarketViewData and checks the counts, header ranges,
 * cells, widths and picture names that come back. A test writes the view data either through
 * grid() or as a raw literal, model() wraps it in the reply's envelope and creates the model, and
 * the test then only reads from it. Models are built afresh for their test, so no state passes
 * from one test to the next and their order does not matter. The picture and type name checks need
 * no model, since they call static functions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Value.h"
#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/datagrid/marketview/F2MarketViewData.h"

namespace {

using platform::Value;

// The view data is pasted into the envelope as it stands, so it must be a complete JSON value with
// its quotes already escaped. A limit of 0 means no limit: the same five columns come back as five
// with 0 and as three with 3.
std::shared_ptr<F2MarketViewData> model(const std::string& viewDataJson, std::uint32_t rows = 0, std::uint32_t columns = 0) {
    auto reply = std::make_shared<const Value>(platform::JsonSerialization::parse(
        R"({"viewDataResponse":{"viewData":)" + viewDataJson + "}}"));
    return F2MarketViewData::create(reply, rows, columns);
}

// A header section of titles with the given spans over a data section of `columns` columns and
// `rows` rows; `hints` puts "widestCell" on every data column.
std::string grid(const std::string& spans, int columns, int rows, bool hints) {
    std::string titles, header;
    std::string spanList = spans;
    // The loop runs one step past the end so that the last span is written without a comma after
    // it. For "1,3,2" the pieces end at i = 1, 3 and 5, with start at 0, 2 and 4, which cuts out
    // "1", "3" and "2".
    for (std::size_t i = 0, start = 0; i <= spanList.size(); ++i) {
        if (i == spanList.size() || spanList[i] == ',') {
            // Empty pieces are dropped, so an empty `spans` leaves `titles` empty and the header
            // section is left out altogether.
            if (i > start) {
                titles += std::string(titles.empty() ? "" : ",") + R"({"type":"TITLE","span":)" + spanList.substr(start, i - start) + "}";
                // The title's text is numbered by its offset in `spans`, not by its count: "1,3,2"
                // gives T0, T2 and T4. One cell is added for each title, which keeps the header
                // row as long as its column list.
                header += std::string(header.empty() ? "" : ",") + R"({"t":"T)" + std::to_string(start) + R"("})";
            }
            start = i + 1;
        }
    }
    std::string cols, rowList;
    for (int c = 0; c < columns; ++c) {
        // Column 0 is the HEADER column and the rest are DEFAULT. The hint names row 0, so a grid
        // with hints needs at least one row for it to point at.
        cols += std::string(c ? "," : "") + R"({"type":")" + (c == 0 ? "HEADER" : "DEFAULT") + "\"" +
                (hints ? R"(,"widestCell":0)" : "") + "}";
    }
    for (int r = 0; r < rows; ++r) {
        std::string cells;
        // The text tells where a cell stands, for example "r1c2" for row 1, column 2, and its
        // number is the row's.
        for (int c = 0; c < columns; ++c) cells += std::string(c ? "," : "") + R"({"t":"r)" + std::to_string(r) + "c" + std::to_string(c) + R"(","n":)" + std::to_string(r) + "}";
        rowList += std::string(r ? "," : "") + R"({"path":[-1],"cells":[)" + cells + "]}";
    }
    std::string out = R"({"sections":[)";
    // The header row is written without "path" while the data rows carry one. The model relies on
    // that key: a data row that lacks it empties the whole model, as a case below shows.
    if (!titles.empty()) out += R"({"columns":[)" + titles + R"(],"rows":[{"cells":[)" + header + "]}]},";
    out += R"({"columns":[)" + cols + R"(],"rows":[)" + rowList + "]}]}";
    return out;
}

TEST(MarketViewDataTest, CountsAndSpansFollowTheSectionsAndLimits) {
    struct Case {
        const char* name;
        std::string json;
        std::uint32_t rowLimit, columnLimit;
        int headerRows, dataRows, dataColumns, columnTypes;
    };
    // The titles' spans decide the data columns, and the data section decides the column types, so
    // the two can differ: spans 2 and 3 over four columns give 5 data columns and 4 types. Where
    // the model turns out empty, the header rows fall to 0 as well, not just the data rows.
    const Case cases[] = {
        {"hints complete", grid("1,3,2", 6, 4, true), 0, 0, 1, 4, 6, 6},
        {"hints absent: measured", grid("2,3", 4, 3, false), 0, 0, 1, 3, 5, 4},
        {"hints partial: empty", R"({"sections":[{"columns":[{"type":"HEADER","widestCell":0},{"type":"DEFAULT"}],"rows":[{"path":[-1],"cells":[{"t":"a"},{"t":"b"}]}]}]})", 0, 0, 0, 0, 0, 0},
        {"partial hints ignored under a limit", R"({"sections":[{"columns":[{"type":"HEADER","widestCell":0},{"type":"DEFAULT"}],"rows":[{"path":[-1],"cells":[{"t":"a"},{"t":"b"}]}]}]})", 5, 0, 0, 1, 2, 2},
        {"3 of 5 columns", grid("5", 5, 2, true), 0, 3, 1, 2, 3, 3},
        {"5 of 20 rows", grid("", 2, 20, true), 5, 0, 0, 5, 2, 2},
        {"header rows alone: empty", R"({"sections":[{"columns":[{"type":"TITLE"}],"rows":[{"cells":[{"t":"x"}]}]}]})", 0, 0, 0, 0, 0, 0},
        {"a row without path: empty", R"({"sections":[{"columns":[{"type":"TEXT","widestCell":0}],"rows":[{"path":[-1],"cells":[{"t":"a"}]},{"cells":[{"t":"b"}]}]}]})", 0, 0, 0, 0, 0, 0},
        {"no sections: empty", R"({})", 0, 0, 0, 0, 0, 0},
        {"a huge span reads as the grid's width", grid("1000000", 3, 2, true), 0, 0, 1, 2, 3, 3},
        {"spans that add up to 0 leave the grid its columns", grid("0,-4", 3, 2, true), 0, 0, 1, 2, 3, 3},
        {"one title of span 0 over six columns", grid("0", 6, 2, true), 0, 0, 1, 2, 6, 6},
        {"spans 2 and 3 give 5 over fewer column types", grid("2,3", 2, 2, true), 0, 0, 1, 2, 5, 2},
        // Only data sections give column types: a header section's other columns are not types,
        // wherever they stand beside its titles.
        {"a header section's other columns give no types",
         R"({"sections":[{"columns":[{"type":"TEXT"},{"type":"TITLE","span":2},{"type":"DEFAULT"}],"rows":[{"cells":[{"t":"a"},{"t":"T"},{"t":"b"}]}]},)"
         R"({"columns":[{"type":"HEADER","widestCell":0},{"type":"DEFAULT","widestCell":0}],"rows":[{"path":[-1],"cells":[{"t":"x"},{"t":"y"}]}]}]})",
         0, 0, 1, 1, 2, 2},
    };
    for (const Case& c : cases) {
        // The checks below are shared by all the cases, so the trace is what names the failing
        // one.
        SCOPED_TRACE(c.name);
        auto m = model(c.json, c.rowLimit, c.columnLimit);
        EXPECT_EQ(m->headerRows(), c.headerRows);
        EXPECT_EQ(m->dataRows(), c.dataRows);
        EXPECT_EQ(m->dataColumns(), c.dataColumns);
        EXPECT_EQ(static_cast<int>(m->columnTypes().size()), c.columnTypes);
        // This case has a single title of span 5, so its header row has one cell at most and the
        // limit can only be checked as an upper bound. AColumnLimitCutsTheHeaderRowToo has the
        // exact count.
        if (c.columnLimit == 3) {
            EXPECT_LE(m->columnsForHeaderRow(0), 3u);
        }
    }
}

// A range starts at the sum of the spans before it. With 1,3,2 cell 1 starts at 1 and covers 3
// columns, and cell 2 starts at 1 + 3 = 4 and covers 2. A cell past the last title gives kNotFound
// with length 0.
TEST(MarketViewDataTest, HeaderRangesAddUpTheSpansBeforeACell) {
    auto m = model(grid("1,3,2", 6, 2, true));
    struct Case { unsigned column; std::size_t location, length; };
    const Case cases[] = {{0, 0, 1}, {1, 1, 3}, {2, 4, 2}, {3, F2GridColumnRange::kNotFound, 0}};
    for (const Case& c : cases) {
        auto range = m->dataColumnRangeForHeaderRow(0, c.column);
        EXPECT_EQ(range.location, c.location) << c.column;
        EXPECT_EQ(range.length, c.length) << c.column;
    }
    // There is one header row, so row 5 does not exist; it is answered like an unknown cell.
    EXPECT_EQ(m->dataColumnRangeForHeaderRow(5, 0).location, F2GridColumnRange::kNotFound);

    // A title of span 0 stands over one column and moves the next one along by one.
    auto zero = model(grid("0,2", 3, 2, true));
    EXPECT_EQ(zero->dataColumnRangeForHeaderRow(0, 0).length, 1u);
    EXPECT_EQ(zero->dataColumnRangeForHeaderRow(0, 1).location, 1u);
}

// Row 0 is a group with the path [0] and a cell for each of the three columns. Row 1 is its child
// with the path [0,1] and only two cells, which leaves column 2 to the placeholder.
TEST(MarketViewDataTest, CellsCarryTypesPropertiesParseKeysAndThePlaceholder) {
    auto m = model(R"({"sections":[{"columns":[{"type":"HEADER","widestCell":0},{"type":"CHANGE","widestCell":1},{"type":"IMAGE","widestCell":0}],
        "rows":[{"path":[0],"props":{"i":[{"y":"parsekey","t":"ROW KEY"}]},"cells":[{"t":"Group","p":{"i":[{"y":"parsekey","t":"own"},{"y":"fg_color","t":"red"}]}},{"t":"+1","n":1},{"t":"NEWS_HEAT_3"}]},
               {"path":[0,1],"cells":[{"t":"a","n":null,"p":{"i":[{"y":"post_text","t":"X"},{"y":"span","n":1e12},{"t":"no key"},{"y":"min","n":0}]}},{"t":"-22.5","n":-22.5}]}]}]})");
    ASSERT_EQ(m->dataRows(), 2);
    auto group = m->dataForDataCellAtRow(0, 0);
    EXPECT_EQ(group->parseKey, "ROW KEY");  // the row's key wins over the cell's own
    EXPECT_TRUE(group->isInTopGroup);
    EXPECT_TRUE(group->colorOverride.has_value());
    // The type is taken from the cell's column, not from its content: CHANGE gives 8 and IMAGE
    // gives 11.
    EXPECT_EQ(m->dataForDataCellAtRow(0, 1)->type, 8);
    EXPECT_EQ(m->dataForDataCellAtRow(0, 2)->type, 11);

    auto child = m->dataForDataCellAtRow(1, 0);
    // A JSON null leaves the number unset instead of turning it into 0.
    EXPECT_FALSE(child->numberValue.has_value());
    EXPECT_EQ(child->indentDepth, 1);
    EXPECT_EQ(child->span, 3u);  // clamped to the grid's columns
    ASSERT_TRUE(child->properties.has_value());
    // Of the four entries, "span" goes into the cell's own span field and is not kept as a
    // property, which leaves two.
    EXPECT_EQ(child->properties->size(), 2u);  // post_text and min; the entry without "y" is ignored
    EXPECT_FALSE(child->cellPropertyForKey("min")->numberValue.has_value());  // 0 is no number

    auto missing = m->dataForDataCellAtRow(1, 2);  // beyond the row's cells
    EXPECT_EQ(missing->stringValue, "ERROR!");
    EXPECT_EQ(missing->type, 3);
    EXPECT_EQ(missing->indentDepth, 1);  // with the row's path
    // A row past the end gives the placeholder too, not a null pointer, so the result can be read
    // without a check.
    EXPECT_EQ(m->dataForDataCellAtRow(7, 0)->stringValue, "ERROR!");
    EXPECT_EQ(m->rowPath(1), (std::vector<std::int64_t>{0, 1}));
    EXPECT_TRUE(m->rowPath(9).empty());
    // The only heat text in this grid is NEWS_HEAT_3, so the 5 is not the largest level found in
    // the data.
    EXPECT_EQ(m->maximumNewsHeatBars(), 5);
}

// The joined text "12.5012.60" is the yardstick for both texts side by side, so the test holds
// whatever the font measures. The post text adds 2 on top of that; an empty one adds neither width
// nor padding.
TEST(MarketViewDataTest, PostTextWidensTheCellByItsTextAndPadding) {
    auto plain = model(R"({"sections":[{"columns":[{"type":"DEFAULT","widestCell":0}],"rows":[{"path":[-1],"cells":[{"t":"12.50"}]}]}]})");
    auto joined = model(R"({"sections":[{"columns":[{"type":"DEFAULT","widestCell":0}],"rows":[{"path":[-1],"cells":[{"t":"12.5012.60"}]}]}]})");
    auto post = model(R"({"sections":[{"columns":[{"type":"DEFAULT","widestCell":0}],"rows":[{"path":[-1],"cells":[{"t":"12.50","p":{"i":[{"y":"post_text","t":"12.60"}]}}]}]}]})");
    auto emptyPost = model(R"({"sections":[{"columns":[{"type":"DEFAULT","widestCell":0}],"rows":[{"path":[-1],"cells":[{"t":"12.50","p":{"i":[{"y":"post_text","t":""}]}}]}]}]})");
    EXPECT_FLOAT_EQ(post->widthForColumn(0), joined->widthForColumn(0) + 2);
    EXPECT_FLOAT_EQ(emptyPost->widthForColumn(0), plain->widthForColumn(0));
    // The grid has column 0 only, and a column that does not exist is 0 wide.
    EXPECT_EQ(plain->widthForColumn(3), 0);
}

// The first model has no hint and must measure its rows; the second is told that row 1 is the
// widest. Equal widths show that measuring did not stop at the first row, "ab".
TEST(MarketViewDataTest, MeasuringPicksTheWidestRow) {
    auto m = model(R"({"sections":[{"columns":[{"type":"TEXT"}],"rows":[{"path":[-1],"cells":[{"t":"ab"}]},{"path":[-1],"cells":[{"t":"WWWWWW"}]},{"path":[-1],"cells":[{"t":"WWWWWW"}]}]}]})");
    auto widest = model(R"({"sections":[{"columns":[{"type":"TEXT","widestCell":1}],"rows":[{"path":[-1],"cells":[{"t":"ab"}]},{"path":[-1],"cells":[{"t":"WWWWWW"}]},{"path":[-1],"cells":[{"t":"WWWWWW"}]}]}]})");
    EXPECT_GT(m->widthForColumn(0), 0);
    EXPECT_FLOAT_EQ(m->widthForColumn(0), widest->widthForColumn(0));
    // A short row ends the measuring: no widths, an empty model.
    auto shortRow = model(R"({"sections":[{"columns":[{"type":"TEXT"},{"type":"TEXT"}],"rows":[{"path":[-1],"cells":[{"t":"ab"},{"t":"c"}]},{"path":[-1],"cells":[{"t":"x"}]}]}]})");
    EXPECT_EQ(shortRow->dataRows(), 0);
}

// A text gives a picture only if it matches a known form completely. RATING_ takes one letter or
// digit and lowers the letter, so "B" becomes "b", while "BB" is refused. "." and "/" come just
// before "0" in ASCII, so they test the lower edge of the digits.
TEST(MarketViewDataTest, ImageTextsNameOnlyTheirPictures) {
    struct Case { const char* text; const char* picture; };
    const Case cases[] = {
        {"NEWS_HEAT_0", "global_News_heat_icon_empty.png"}, {"NEWS_HEAT_3", "global_News_heat_icon_3.png"},
        {"NEWS_HEAT_5", "global_News_heat_icon_full.png"},  {"NEWS_HEAT_6", nullptr},
        {"CMI_1", "CMI_icon_1.png"},                        {"RATING_B", "anr_rating_b.png"},
        {"RATING_7", "anr_rating_7.png"},                   {"RATING_BB", nullptr},
        {"RATING_/", nullptr},                              {"RATING_.", nullptr},
        {"anr_info", "anr_info.png"},                       {"ANR_ACTION_UP", "ic_table_up_arrow.png"},
        {"", nullptr},                                      {"other", nullptr},
    };
    for (const Case& c : cases) {
        auto name = F2MarketViewData::imageNameForMarketDataGridCellWithText(c.text);
        if (c.picture == nullptr) {
            EXPECT_FALSE(name.has_value()) << c.text;
        } else {
            EXPECT_EQ(name.value_or("none"), c.picture) << c.text;
        }
    }
    EXPECT_EQ(F2MarketViewData::toGridCellDataTypeFromString("SPARKLINE"), 3);
    // A type name that is not known falls back to 2.
    EXPECT_EQ(F2MarketViewData::toGridCellDataTypeFromString("SOMETHING"), 2);
}

TEST(MarketViewDataTest, AColumnLimitCutsTheHeaderRowToo) {
    // Five titles of one column each over five data columns: the limit keeps three of each.
    const std::string json = grid("1,1,1,1,1", 5, 2, true);
    EXPECT_EQ(model(json)->columnsForHeaderRow(0), 5u);
    auto cut = model(json, 0, 3);
    EXPECT_EQ(cut->columnsForHeaderRow(0), 3u);
    EXPECT_EQ(cut->dataColumns(), 3);
}

TEST(MarketViewDataTest, MeasuringKeepsTheEarlierOfTwoEquallyWideRows) {
    // Rows 1 and 2 measure alike (the same text), but row 2's post text makes its cell wider, so
    // the width tells which row was picked.
    const auto rows = [](const std::string& hint) {
        // The hint is placed inside the column's object right after its type, so it must be empty
        // or begin with a comma.
        return R"({"sections":[{"columns":[{"type":"TEXT")" + hint + R"(}],"rows":[{"path":[-1],"cells":[{"t":"ab"}]},)"
               R"({"path":[-1],"cells":[{"t":"WWWWWW"}]},{"path":[-1],"cells":[{"t":"WWWWWW","p":{"i":[{"y":"post_text","t":"WW"}]}}]}]}]})";
    };
    const double first = model(rows(R"(,"widestCell":1)"))->widthForColumn(0);
    const double second = model(rows(R"(,"widestCell":2)"))->widthForColumn(0);
    // If both hints gave the same width, the last check could not tell which row was measured, so
    // the test stops here in that case.
    ASSERT_GT(second, first);
    // A later row of equal width does not replace the earlier one, so the result is row 1's width
    // without the post text.
    EXPECT_FLOAT_EQ(model(rows(""))->widthForColumn(0), first);
}

}  // namespace
