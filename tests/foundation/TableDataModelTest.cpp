/*
 * Tests how a table is built from binary replies: metadata ties it to one of the column models
 * passed in, a full message fills its row groups and rows, and an incremental message then
 * replaces single rows. Messages are composed field by field on a Wire, turned into bytes and read
 * back through an Unmarshaller, so the order of the calls on a Wire is the message layout under
 * test. The fixture starts each of its tests with metadata read but no data loaded. The remaining
 * tests read a Row without a table, make a RowGroup directly and split link texts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>

#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/foundation/kxcpplib/viewlib/Column.h"
#include "src/foundation/kxcpplib/viewlib/ColumnModel.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Link.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/foundation/kxcpplib/viewlib/RowGroup.h"
#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"
#include "tests/foundation/ViewlibTestSupport.h"

using viewlib_test::Wire;
using viewlib_test::WireBytes;

namespace {

using TableTestCells = std::vector<std::pair<std::string, double>>;

// Builds the model by unmarshalling it, so its columns have been through the same reading code as
// a real one. With 3 leaves the top level has two entries, the group and "Note"; with 1 or 2 it
// has the group alone.
std::shared_ptr<ColumnModel> tableTestModel(const std::string& key, int leaves) {
    Wire wire;
    // Leaves typed PRICE, CHANGE, then 42 (read as DEFAULT), under a group spanning the first two.
    wire.modelHead(key, 1, false, leaves > 2 ? 2 : 1).group("Prices", false, leaves > 1 ? 2 : 1);
    wire.column(Column::PRICE, "Last");
    if (leaves > 1) wire.column(Column::CHANGE, "Chg");
    if (leaves > 2) wire.column(42, "Note");
    // Named so that the bytes stay alive for as long as the reader made from them is used.
    const WireBytes bytes(wire);
    auto model = ColumnModel::createColumnModel();
    Unmarshaller reader = bytes.reader();
    model->unmarshal(reader);
    return model;
}

// Texts and values both follow from the row number, so an expectation can tell which row a cell
// came from: row 2 gives "P2" with 3.0, "C2" with -2 and "N" with 0. There are three cells because
// the fixture's model has three columns.
TableTestCells tableTestCells(int row) {
    return {{"P" + std::to_string(row), row * 1.5}, {"C" + std::to_string(row), -row}, {"N", 0}};
}

// A full message: the given groups (name, start row from 1, row count), then `rows` rows.
Wire tableTestFull(int rows, const std::vector<std::tuple<std::string, int, int>>& groups = {}) {
    Wire wire;
    // The leading flag is false for a full message and true for an incremental one. The group
    // count comes next and is written even when there are no groups.
    wire.flag(false).i32(static_cast<int>(groups.size()));
    for (const auto& [name, start, count] : groups) wire.rowGroup(name, start, count);
    wire.i32(rows);
    // Rows count from 1 here, so the row carrying SEC1 ends up at index 0 of the table's rows.
    for (int r = 1; r <= rows; ++r) wire.row(tableTestCells(r), {{"security:SEC" + std::to_string(r), "Sec"}});
    return wire;
}

// Holds a table bound to the three-column model "M". Tests may load it, replace it or drop it,
// since the fixture is built anew for each test.
class TableDataModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        model = tableTestModel("M", 3);
        Wire meta;
        // The metadata order is table key, first text, links, second text, column model key.
        meta.utf("T1").utf("first").links({{"view:V1", "Main"}, {"a", "b"}}).utf("second").utf("M");
        // "Other" stands before "M" in the list, so taking the first model instead of looking for
        // the key would give one column where the tests expect three.
        read(meta, [&](Unmarshaller& r) { table->unmarshalMetadata(r, {tableTestModel("Other", 1), model}); });
    }

    // Runs one read and then requires that the whole message was used up. A reader that stops
    // early would otherwise pass unnoticed, with the leftover bytes standing for fields it
    // skipped.
    void read(const Wire& wire, const std::function<void(Unmarshaller&)>& reading) {
        const WireBytes bytes(wire);
        Unmarshaller reader = bytes.reader();
        reading(reader);
        EXPECT_FALSE(reader.hasMoreData());
    }
    void readData(const Wire& wire) {
        read(wire, [&](Unmarshaller& r) { table->unmarshalData(r); });
    }
    // Turns a failed read into its reason text so that it can be compared. An exception of another
    // type passes through and fails the test, and leftover bytes are not checked because a failure
    // stops partway.
    std::string dataFailure(const WireBytes& bytes) {
        Unmarshaller reader = bytes.reader();
        try {
            table->unmarshalData(reader);
        } catch (const ParsingException& e) {
            return e.reason();
        }
        return "(no failure)";
    }
    std::string dataFailure(const Wire& wire) { return dataFailure(WireBytes(wire)); }

    std::shared_ptr<ColumnModel> model;
    std::shared_ptr<TableDataModel> table = TableDataModel::createTableDataModel();
};

}  // namespace

// Covers the lookup of the column model by key, including duplicate and absent keys, and the
// joining of each link's two texts with a semicolon.
TEST_F(TableDataModelTest, MetadataNamesItsColumnModelAndKeepsLinks) {
    EXPECT_EQ(table->key(), "T1");
    EXPECT_EQ(table->firstText(), "first");
    EXPECT_EQ(table->secondText(), "second");
    EXPECT_EQ(table->links(), (std::vector<std::string>{"view:V1;Main", "a;b"}));
    EXPECT_EQ(table->columnModel(), model);  // shared with the view, not copied
    EXPECT_EQ(table->numCols(), 3);
    EXPECT_EQ(table->columnTypes(), (std::vector<Column::Type>{Column::PRICE, Column::CHANGE, Column::DEFAULT}));
    EXPECT_FALSE(table->loaded());

    // The first of two models with the key wins; no links is the empty name alone.
    auto twice = TableDataModel::createTableDataModel();
    Wire meta;
    // The same message serves the failing reads below, where no model is called "Dup".
    meta.utf("T2").utf("").links({}).utf("").utf("Dup");
    const auto first = tableTestModel("Dup", 1);
    read(meta, [&](Unmarshaller& r) { twice->unmarshalMetadata(r, {first, tableTestModel("Dup", 3)}); });
    EXPECT_EQ(twice->columnModel(), first);
    EXPECT_EQ(twice->numCols(), 1);
    EXPECT_TRUE(twice->links().empty());

    // One list is empty and the other holds a model with a different key; both must end in the
    // same failure rather than in a table without a model.
    const std::vector<std::vector<std::shared_ptr<ColumnModel>>> modelLists = {{}, {tableTestModel("Else", 2)}};
    for (const auto& models : modelLists) {
        auto missing = TableDataModel::createTableDataModel();
        const WireBytes bytes(meta);
        Unmarshaller reader = bytes.reader();
        try {
            missing->unmarshalMetadata(reader, models);
            // Without this line a read that throws nothing would let the case pass.
            ADD_FAILURE() << "no failure";
        } catch (const ParsingException& e) {
            EXPECT_EQ(e.reason(), "TableDataModel:unmarshalMetadata: Cannot find column model");
        }
    }
}

TEST_F(TableDataModelTest, FullMessageReadsGroupsRowsAndTypedCells) {
    Wire wire;
    // The groups cover rows 1 to 2 and row 3. Only the second is given a link, so the joined form
    // and the plain empty text are both checked.
    wire.flag(false).i32(2).rowGroup("Equities", 1, 2).rowGroup("Bonds", 3, 1, "cmd:BOND", "Open");
    wire.i32(3);
    for (int r = 1; r <= 3; ++r) wire.row(tableTestCells(r), {{"security:SEC" + std::to_string(r), "Sec"}, {"url:x", "y"}}, 7);
    readData(wire);

    EXPECT_TRUE(table->loaded());
    EXPECT_EQ(table->numRows(), 3);
    ASSERT_EQ(table->rowGroups().size(), 2u);
    EXPECT_EQ(table->rowGroups()[0]->name(), "Equities");
    EXPECT_EQ(table->rowGroups()[0]->startRow(), 0);  // 1 on the wire
    EXPECT_EQ(table->rowGroups()[0]->numRows(), 2);
    EXPECT_EQ(table->rowGroups()[0]->link(), "");
    EXPECT_EQ(table->rowGroups()[1]->startRow(), 2);
    EXPECT_EQ(table->rowGroups()[1]->link(), "cmd:BOND;Open");

    ASSERT_EQ(table->rows().size(), 3u);
    // A cell's text is read without making the row's cells, and is the cell's once made.
    const Row& third = *table->rows()[2];
    // These reads have to come before dataCellAt below, which makes the cells; in the other order
    // the text as first read would go unchecked.
    EXPECT_EQ(third.cellText(0), "P3");
    EXPECT_THROW(third.cellText(3), std::out_of_range);
    EXPECT_THROW(third.cellText(-1), std::out_of_range);
    third.dataCellAt(0)->setDisplayString("changed");
    EXPECT_EQ(third.cellText(0), "changed");
    const Row& second = *table->rows()[1];
    EXPECT_EQ(second.links(), (std::vector<std::string>{"security:SEC2;Sec", "url:x;y"}));
    // The single link is the first of the row's links.
    EXPECT_EQ(second.link(), "security:SEC2;Sec");
    EXPECT_EQ(second.rowAttribute(), 7);
    ASSERT_EQ(second.dataCells().size(), 3u);
    EXPECT_EQ(second.dataCellAt(0)->displayString(), "P2");
    // Row 2 times 1.5. Text and number travel separately, so the number is not parsed from "P2".
    EXPECT_EQ(second.dataCellAt(0)->numericValue(), 3.0);
    EXPECT_EQ(second.dataCellAt(0)->type(), Column::PRICE);
    EXPECT_EQ(second.dataCellAt(1)->numericValue(), -2.0);
    EXPECT_EQ(second.dataCellAt(1)->type(), Column::CHANGE);
    EXPECT_EQ(second.dataCellAt(2)->type(), Column::DEFAULT);  // its column came as type 42
    EXPECT_EQ(second.dataCellAt(2)->updated(), 0.0);
    EXPECT_THROW(second.dataCellAt(3), std::out_of_range);

    // An empty full message is a load too.
    auto empty = TableDataModel::createTableDataModel();
    // This table has had no metadata, so an empty message must load without a column model.
    Wire nothing;
    nothing.flag(false).i32(0).i32(0);
    read(nothing, [&](Unmarshaller& r) { empty->unmarshalData(r); });
    EXPECT_TRUE(empty->loaded());
    EXPECT_EQ(empty->numRows(), 0);
}

// An incremental message gives a count and then, for each row, its number from 1 and the complete
// new row. Numbers 1 and 50 are the two ends of the valid range and land at indexes 0 and 49.
TEST_F(TableDataModelTest, IncrementalMessageReplacesRowsByNumber) {
    readData(tableTestFull(50));
    // Held as a pointer so that the last check can show that row 2 is still the same object, not
    // an equal one read again.
    const auto untouched = table->rows()[1];
    Wire update;
    update.flag(true).i32(2);
    update.i32(1).row({{"new first", 1}, {"x", 0}, {"y", 0}});
    update.i32(50).row({{"new last", 50}, {"x", 0}, {"y", 0}});
    readData(update);

    ASSERT_EQ(table->rows().size(), 50u);
    EXPECT_EQ(table->numRows(), 2);  // the rows this message replaced
    EXPECT_EQ(table->rows()[0]->dataCellAt(0)->displayString(), "new first");
    EXPECT_EQ(table->rows()[0]->dataCellAt(0)->type(), Column::PRICE);
    EXPECT_EQ(table->rows()[49]->dataCellAt(0)->displayString(), "new last");
    EXPECT_EQ(table->rows()[1], untouched);
}

// Updates are applied one at a time and are not undone: a row replaced before the bad number stays
// replaced, while the row count keeps the value from the full message.
TEST_F(TableDataModelTest, IncrementalMessageFailuresKeepWhatWasReplacedAndTheCounts) {
    Wire early;
    // Even an update of zero rows is refused before a full message has been loaded.
    early.flag(true).i32(0);
    EXPECT_EQ(dataFailure(early), "TableDataModel:unmarshalData: Passed incremental data before data loaded");
    EXPECT_FALSE(table->loaded());

    // With three rows, 0 and 4 lie just outside the valid numbers 1 to 3. INT_MIN has no int below
    // it, so turning it into an index by subtracting 1 before checking the range would overflow.
    for (const int badNumber : {0, 4, -7, INT_MIN}) {
        readData(tableTestFull(3));  // each case starts from the full table, with row 2 as first read
        Wire update;
        // Announces two rows: a valid one for row 2, then one with the bad number, so the failure
        // comes after a replacement has already happened.
        update.flag(true).i32(2).i32(2).row({{"replaced", 0}, {"", 0}, {"", 0}});
        update.i32(badNumber).row({{"never", 0}, {"", 0}, {"", 0}});
        EXPECT_EQ(dataFailure(update), "TableDataModel:unmarshalData: Incorrect row number for incremental update")
            << badNumber;
        EXPECT_EQ(table->rows()[1]->dataCellAt(0)->displayString(), "replaced");
        EXPECT_EQ(table->rows().size(), 3u);
        // Still the 3 of the full message; a finished update of two rows would have set it to 2.
        EXPECT_EQ(table->numRows(), 3);
        EXPECT_TRUE(table->loaded());
    }
}

// Each Row must stay readable through its own shared pointer, whatever happens to the table, to
// the message bytes or to the rows made along with it.
TEST_F(TableDataModelTest, RowsOfALargeReadOutliveTheirTableAndItsReply) {
    // More rows than are made together, so that the read spans several blocks of rows.
    constexpr int kRows = 700;
    readData(tableTestFull(kRows));
    ASSERT_EQ(table->rows().size(), static_cast<std::size_t>(kRows));
    // The first and last row, and rows next to multiples of 256. Row 256, at index 1, is the one
    // read again below.
    const std::vector<int> kept = {1, 256, 257, 513, kRows};
    std::vector<std::shared_ptr<Row>> rows;
    for (const int r : kept) rows.push_back(table->rows()[static_cast<std::size_t>(r - 1)]);
    // A second full message and then the table itself go; the rows kept still read.
    readData(tableTestFull(3));
    table.reset();
    // One of them read again alone holds what that read gave; its block's other rows keep theirs.
    // Its cells and links made from the first read before it is read again.
    ASSERT_FALSE(rows[1]->dataCells().empty());
    ASSERT_FALSE(rows[1]->links().empty());
    Wire alone;
    alone.row({{"again", 2}, {"b", 0}, {"c", 0}});
    {
        // The bytes and the reader end with this inner block, so the checks after it also show
        // that the row does not depend on them.
        const WireBytes bytes(alone);
        Unmarshaller reader = bytes.reader();
        // Reads straight into the existing row, with three cells expected and no column types
        // given. Cells and links made earlier must not survive, so the links are empty afterwards.
        rows[1]->unmarshal(reader, 3, {});
    }
    EXPECT_EQ(rows[1]->cellText(0), "again");
    EXPECT_EQ(rows[1]->dataCells().at(0)->displayString(), "again");
    EXPECT_TRUE(rows[1]->links().empty());
    EXPECT_EQ(rows[1]->dataCellAt(0)->numericValue(), 2.0);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // Row 256 now holds the new content and was checked above.
        if (i == 1) continue;
        const int r = kept[i];
        const Row& row = *rows[i];
        // Read before dataCells() makes this row's cells, so the text still comes from what the
        // first read stored.
        EXPECT_EQ(row.cellText(1), "C" + std::to_string(r)) << r;
        EXPECT_EQ(row.link(), "security:SEC" + std::to_string(r) + ";Sec") << r;
        ASSERT_EQ(row.dataCells().size(), 3u) << r;
        EXPECT_EQ(row.dataCellAt(0)->displayString(), "P" + std::to_string(r)) << r;
        EXPECT_EQ(row.dataCellAt(0)->numericValue(), r * 1.5) << r;
        EXPECT_EQ(row.dataCellAt(1)->type(), Column::CHANGE) << r;
    }
}

// Rows of two reads compared cell by cell: as read (in their stores), once a row's cells are
// made, and after a cell was given another text.
TEST_F(TableDataModelTest, DifferingCellsAreFoundAsReadAndOnceMade) {
    // The lambda returns its own copy of the row list, so the rows in "before" stay alive when the
    // next full message replaces those of the table.
    const auto readRows = [&](const std::vector<TableTestCells>& rows) {
        Wire wire;
        wire.flag(false).i32(0).i32(static_cast<int>(rows.size()));
        for (const auto& cells : rows) wire.row(cells, {});
        readData(wire);
        return table->rows();
    };
    const auto before = readRows({{{"10.5", 10.5}, {"+1", 1}, {"N", 0}}, {{"7", 7}, {"", 0}, {"ab", 0}}});
    const auto after = readRows({{{"10.6", 10.6}, {"+1", 1}, {"N", 0}}, {{"7", 7}, {"x", 0}, {"abc", 0}}});
    // The output buffer needs room for every cell, as all of them may differ. The call returns how
    // many indexes it wrote, and the vector is cut to that length.
    const auto differing = [](const Row& a, const Row& b) {
        std::vector<int> out(static_cast<std::size_t>(a.dataCellCount()));
        out.resize(a.differingCells(b, out.data()));
        return out;
    };
    EXPECT_EQ(differing(*before[0], *after[0]), (std::vector<int>{0}));
    EXPECT_EQ(differing(*before[1], *after[1]), (std::vector<int>{1, 2}));  // empty against "x"; a longer text
    EXPECT_EQ(differing(*before[0], *before[0]), (std::vector<int>{}));
    before[1]->dataCells();  // made on one side only
    // Compared both ways round, because either side may be the one whose cells are made.
    EXPECT_EQ(differing(*before[1], *after[1]), (std::vector<int>{1, 2}));
    EXPECT_EQ(differing(*after[1], *before[1]), (std::vector<int>{1, 2}));
    // Cell 1 now matches the "x" on the other side, which leaves just cell 2, "ab" against "abc".
    before[1]->dataCellAt(1)->setDisplayString("x");
    EXPECT_EQ(differing(*before[1], *after[1]), (std::vector<int>{2}));
}

TEST_F(TableDataModelTest, SecondFullMessageReplacesGroupsAndRows) {
    readData(tableTestFull(4, {{"A", 1, 2}, {"B", 3, 2}}));
    readData(tableTestFull(2, {{"C", 1, 2}}));
    ASSERT_EQ(table->rowGroups().size(), 1u);
    EXPECT_EQ(table->rowGroups()[0]->name(), "C");
    ASSERT_EQ(table->rows().size(), 2u);
    EXPECT_EQ(table->numRows(), 2);

    Wire negativeGroups;
    // A group count of -3 is read as no groups, so the row count follows directly. As readData
    // wants every byte used, this also shows that no group was looked for.
    negativeGroups.flag(false).i32(-3).i32(1).row(tableTestCells(9));
    readData(negativeGroups);
    EXPECT_TRUE(table->rowGroups().empty());
    ASSERT_EQ(table->rows().size(), 1u);
    EXPECT_EQ(table->rows()[0]->dataCellAt(0)->displayString(), "P9");
}

// Each case breaks one message at a chosen place. The prefix of the reason names the level that
// was reading, table, group, row or cell, so it also shows how far the read got.
TEST_F(TableDataModelTest, MalformedDataEndsInAParsingFailure) {
    // The two reasons differ by how the value is read: the leading flag as a single byte, the
    // longer values through readBytes.
    const std::string kEnd = "End of data reached in Unmashaller::readBytes";
    const std::string kByteEnd = "End of data reached in Unmashaller::readByte";
    // The flag takes 1 byte and the group count 4, so a cut at 3 falls inside the count and a cut
    // at 8 inside the group, which starts at 5.
    const WireBytes full(tableTestFull(2, {{"G", 1, 2}}));
    Wire negativeRows, hugeRows, twoCells, incrementalRow, rowByteTwo, hugeGroups, minStart, negativeText;
    negativeRows.flag(false).i32(0).i32(-1);
    // Rows are read until the data runs out, so the huge count must end in the second row's
    // failure, not in an attempt to make that many rows.
    hugeRows.flag(false).i32(0).i32(INT_MAX).row(tableTestCells(1));
    twoCells.flag(false).i32(0).i32(1).row({{"a", 1}, {"b", 2}});
    // A row is its links, an attribute byte, the incremental byte and the cell count. The same row
    // cut two bytes short fails with end of data instead, so the count is read before the
    // incremental byte leads to a refusal.
    incrementalRow.flag(false).i32(0).i32(1).links({}).byte(0).byte(1).i32(3);
    // Byte 2 is not true: the row reads as a plain row.
    rowByteTwo.flag(false).i32(0).i32(1).links({}).byte(0).byte(2).i32(3).utf("a").dbl(1).utf("b").dbl(2).utf("c").dbl(3);
    hugeGroups.flag(false).i32(INT_MAX).rowGroup("G", 1, 1);
    // Start rows lose 1 on reading, and INT_MIN minus 1 does not fit an int.
    minStart.flag(false).i32(1).rowGroup("G", INT_MIN, 1);
    // The text length is a signed 16-bit number, so these two bytes mean -1.
    negativeText.flag(false).i32(0).i32(1).links({}).byte(0).byte(0).i32(3).raw(std::string("\xFF\xFF", 2));
    Wire negativeLink, linkWithoutValue;
    negativeLink.flag(false).i32(0).i32(1).raw(std::string("\x80\x01", 2));
    linkWithoutValue.flag(false).i32(0).i32(1).utf("security:A");

    const struct {
        const char* what;
        WireBytes bytes;
        std::string reason;
    } cases[] = {
        {"empty", WireBytes(std::string()), "TableDataModel:unmarshalData: " + kByteEnd},
        {"cut in the group count", full.truncated(3), "TableDataModel:unmarshalData: " + kEnd},
        {"cut in a group", full.truncated(8), "RowGroup:unmarshal: " + kEnd},
        // The group ends at 18 and the row count at 22; the row's first link starts there.
        {"cut in a row's links", full.truncated(23), "Row:unmarshal: " + kEnd},
        {"cut in a cell", full.truncated(full.bytes.size() - 4), "DataCell:unmarshal " + kEnd},
        {"negative link length", WireBytes(negativeLink), "Row:unmarshal: Negative string length in Unmarshaller::readUTF"},
        {"link without its value", WireBytes(linkWithoutValue), "Row:unmarshal: " + kEnd},
        {"cut in a row's cell count", WireBytes(incrementalRow).truncated(WireBytes(incrementalRow).bytes.size() - 2),
         "Row:unmarshal: " + kEnd},
        {"negative row count", WireBytes(negativeRows), "TableDataModel:unmarshalData: negative number of rows recieved"},
        {"row count far beyond the data", WireBytes(hugeRows), "Row:unmarshal: " + kEnd},
        {"group count far beyond the data", WireBytes(hugeGroups), "RowGroup:unmarshal: " + kEnd},
        {"start row without a 0-based form", WireBytes(minStart), "RowGroup:unmarshal: Start row out of range"},
        {"too few cells", WireBytes(twoCells), "Row:unmarshal: Number of cells does not match expected number of columns"},
        {"incremental row", WireBytes(incrementalRow), "Row:unmarshal: Incremental rows are not currently supported"},
        {"row byte 2", WireBytes(rowByteTwo), "(no failure)"},
        {"negative text length", WireBytes(negativeText), "DataCell:unmarshal Negative string length in Unmarshaller::readUTF"},
    };
    for (const auto& c : cases) {
        // A new table for each case, so that loaded and the row count cannot be left over from an
        // earlier one.
        table = TableDataModel::createTableDataModel();
        Wire meta;
        meta.utf("T").utf("").links({}).utf("").utf("M");
        // The metadata must come first: the expected number of cells, three, is taken from its
        // column model.
        read(meta, [&](Unmarshaller& r) { table->unmarshalMetadata(r, {model}); });
        EXPECT_EQ(dataFailure(c.bytes), c.reason) << c.what;
        if (c.reason != "(no failure)") {
            EXPECT_FALSE(table->loaded()) << c.what;
            EXPECT_EQ(table->numRows(), 0) << c.what;
        }
    }
}

// Rows and groups in the copy are the same objects as in the source, held in lists of its own; the
// column model is a separate object with the same key.
TEST_F(TableDataModelTest, CopyHasItsOwnColumnModelAndSharesRows) {
    readData(tableTestFull(2, {{"G", 1, 2}}));
    const auto copy = TableDataModel::createTableDataModel(*table);
    EXPECT_EQ(copy->key(), "T1");
    EXPECT_EQ(copy->links(), table->links());
    EXPECT_TRUE(copy->loaded());
    EXPECT_EQ(copy->numRows(), 2);
    EXPECT_EQ(copy->numCols(), 3);
    EXPECT_EQ(copy->columnTypes(), table->columnTypes());
    // Stops the test here if there is no model, since the key is read through the pointer below.
    ASSERT_TRUE(copy->columnModel());
    EXPECT_NE(copy->columnModel(), table->columnModel());
    EXPECT_EQ(copy->columnModel()->modelKey(), "M");
    EXPECT_EQ(copy->rows(), table->rows());
    EXPECT_EQ(copy->rowGroups(), table->rowGroups());

    readData(tableTestFull(1));  // the source's new rows do not reach the copy's list
    EXPECT_EQ(copy->rows().size(), 2u);
}

TEST(TableDataModelRow, ACellCutShortAtTheVeryEndOfTheReplyIsReadNoFurther) {
    // The reply's bytes in a buffer of exactly their size, so that a read one byte past them is
    // caught. A long first cell leaves one byte, or none, for the next cell's text length.
    for (const std::size_t firstTextSize : {19u, 20u}) {
        Wire wire;
        // Both sizes give a reply of the same length: 2 + 19 + 8 bytes plus one extra, or 2 + 20 +
        // 8 with none.
        wire.links({}).byte(0).flag(false).i32(3).utf(std::string(firstTextSize, 't')).dbl(1);
        if (firstTextSize == 19) wire.byte(0);
        const std::string wireBytes = wire.bytes();
        // A std::string keeps a terminating byte after its data, so reading from it directly could
        // hide an overrun of one byte.
        const auto exact = std::make_unique<unsigned char[]>(wireBytes.size());
        std::memcpy(exact.get(), wireBytes.data(), wireBytes.size());
        Unmarshaller reader(exact.get(), static_cast<int>(wireBytes.size()));
        auto row = Row::createRow();
        try {
            // The reply also claims three cells, so the count check passes and the failure comes
            // from the second cell.
            row->unmarshal(reader, 3, {});
            ADD_FAILURE() << "a row of three cells with data for one read whole";
        } catch (const ParsingException& e) {
            EXPECT_EQ(e.reason(), "DataCell:unmarshal End of data reached in Unmashaller::readBytes") << firstTextSize;
        }
    }
}

TEST(TableDataModelRow, ReadsWithoutACheckWhenNoCountIsExpected) {
    Wire wire;
    wire.row({{"a", 1}, {"b", 2}});
    const WireBytes bytes(wire);
    Unmarshaller reader = bytes.reader();
    auto row = Row::createRow();
    // An expected count of -1 switches the check off, so two cells are accepted as they come.
    row->unmarshal(reader, -1, {Column::PRICE, Column::PRICE});
    ASSERT_EQ(row->dataCells().size(), 2u);
    EXPECT_EQ(row->link(), "");
    EXPECT_EQ(row->dataCellAt(1)->displayString(), "b");
    EXPECT_EQ(row->dataCellAt(1)->type(), Column::DEFAULT);  // types only go with a checked count

    // The arguments are name, row count and start row. The start row is already 0-based here,
    // unlike on the wire, so 0 stays 0.
    const auto group = RowGroup::createRowGroup("Made", 4, 0);
    EXPECT_EQ(group->startRow(), 0);
    EXPECT_EQ(group->numRows(), 4);
    EXPECT_EQ(group->link(), "");
}

// A text splits at its first semicolon, so "cmd:A;b;c" gives target "A" and value "b;c". A known
// prefix, matched with case, sets the type and is dropped from the target; with any other prefix
// the type is unknown and the target keeps it.
TEST(TableDataModelLink, TakesLinkTextsApart) {
    const struct {
        std::string text;
        Link::Type type;
        std::string target;
        std::string value;
    } cases[] = {
        {"security:ABC Equity;Display name", Link::SECURITY_LINK, "ABC Equity", "Display name"},
        {"view:V1;", Link::VIEW_LINK, "V1", ""},
        {"cmd:NSN;News", Link::COMMAND_LINK, "NSN", "News"},
        {"url:;x", Link::URL_LINK, "", "x"},
        {"news:X;Y", Link::UNKNOWN_LINK, "news:X", "Y"},
        {"view:", Link::VIEW_LINK, "", ""},
        {"cmd:A;b;c", Link::COMMAND_LINK, "A", "b;c"},
        {"VIEW:V;v", Link::UNKNOWN_LINK, "VIEW:V", "v"},
        {"url:http://host/path", Link::URL_LINK, "http://host/path", ""},
        {"", Link::UNKNOWN_LINK, "", ""},
    };
    for (const auto& c : cases) {
        // The number is passed through unchanged and plays no part in splitting the text.
        const auto link = Link::createLink(c.text, 149);
        EXPECT_EQ(link->linkType(), c.type) << c.text;
        EXPECT_EQ(link->target(), c.target) << c.text;
        EXPECT_EQ(link->linkValue(), c.value) << c.text;
        EXPECT_EQ(link->appId(), 149);
    }
}
