// The grid face of industry-research grid data and the table of a bit's links.
#include <gtest/gtest.h>

#include <json/value.h>

#include "platform/foundation/JsonSerialization.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/datagrid/gridview/F2GridUI.h"
#include "src/datagrid/marketview/F2MarketViewData.h"
#include "src/industryresearch/Model/F2QJViewData.h"
#include "src/industryresearch/ui/F2QJGridViewData.h"
#include "src/industryresearch/ui/F2QJMarkupBitDataSource.h"

// The reply holds one row of heading cells and one row of values. The face counts the first as
// header and the second as data, so data row 0 is reply row 1, and header and data cells are asked
// for through separate calls that each start at 0.
TEST(IndustryResearchGridFaceTest, CellsComeFromTheReplyWithTheirFontAndSize) {
    const auto json = *platform::JsonSerialization::tryParseJsonCpp(R"({"viewData":{"rows":[
        {"cells":[{"text":"Company","properties":[{"key":"type","valueText":"heading"}]},{"text":"Chg","properties":[{"key":"type","valueText":"heading"}]}]},
        {"cells":[{"text":"ABC","properties":[{"key":"type","valueText":"security"},{"key":"indent","valueNumber":1}]},
                  {"text":"+1.5%","number":1.5,"properties":[{"key":"type","valueText":"chg_up"}]}]}]}})");
    auto face = F2QJGridViewData::create(F2QJViewData::initWithJsonValue(json));
    EXPECT_EQ(face->headerRows(), 1);
    EXPECT_EQ(face->dataRows(), 1);
    EXPECT_EQ(face->dataColumns(), 2);
    // There is no header row 7, yet the answer is still the reply's two columns: here the count
    // does not depend on the row asked for.
    EXPECT_EQ(face->columnsForHeaderRow(7), 2u);
    EXPECT_EQ(face->widthForColumn(0), 0);
    // A header cell covers just its own column: column 1 of the header gives location 1 and length
    // 1.
    const auto range = face->dataColumnRangeForHeaderRow(0, 1);
    EXPECT_EQ(range.location, 1u);
    EXPECT_EQ(range.length, 1u);

    const auto header = face->dataForHeaderCellAtRow(0, 0);
    EXPECT_EQ(header->stringValue, "Company");
    EXPECT_EQ(header->type, F2QJViewData::kCellTypeHeading);
    const auto first = face->dataForDataCellAtRow(0, 0);
    // One level of indent becomes four blanks put in front of the text, so they are part of the
    // string that is drawn and measured.
    EXPECT_EQ(first->stringValue, "    ABC");
    // The reply calls this cell "security", but the face hands out the first-column type. The next
    // cell's "chg_up" likewise arrives as the change type.
    EXPECT_EQ(first->type, F2QJViewData::kCellTypeFirstColumn);
    // The expected size is worked out here from the same type, font and indented text the face
    // should have used. Measuring "ABC" without its blanks would give a size that does not belong
    // to the string in the cell.
    const auto font = F2GridUI::fontForGridCellDataType(first->type, false, false, F2GridUI::currentMode());
    ASSERT_TRUE(first->font);
    EXPECT_EQ(first->rawSize, F2MarketViewData::rawSizeForCellDataType(first->type, font, first->stringValue));
    const auto change = face->dataForDataCellAtRow(0, 1);
    EXPECT_EQ(change->numberValue, 1.5);
    EXPECT_EQ(change->type, F2QJViewData::kCellTypeChange);
    // Outside the reply: an empty general cell.
    const auto outside = face->dataForDataCellAtRow(5, 9);
    EXPECT_EQ(outside->stringValue, "");
    EXPECT_FALSE(outside->numberValue);
    EXPECT_EQ(outside->type, F2QJViewData::kCellTypeGeneral);
}

// Cells of every odd shape: the grid face's values agree with the single readers' on the first
// read and on every read after it (when they come from what the face kept).
TEST(IndustryResearchGridFaceTest, OddCellsReadAlikeFirstAndLater) {
    // Each data cell breaks the usual shape in its own way: properties without a key, with a
    // numeric key or not objects at all, repeated keys, values missing or of the wrong type,
    // properties given as an object, a cell that is a bare string, and one whose member names
    // merely resemble the real ones. None of them may stop the read.
    const auto json = *platform::JsonSerialization::tryParseJsonCpp(R"({"viewData":{"rows":[
        {"cells":[{"text":"Name","properties":[{"key":"type","valueText":"heading"}]}]},
        {"cells":[
          {"properties":[{"valueText":"chg_up"},7,{"key":3,"valueText":"heading"},{"key":"type","valueText":"chg_down"},{"key":"type","valueText":"heading"}],"text":"A"},
          {"text":"B","properties":[{"key":"indent","valueNumber":2.9},{"key":"indent","valueNumber":5}]},
          {"text":"C","properties":[{"key":"indent"},{"key":"type"}]},
          {"text":"D","properties":[{"key":"indent","valueNumber":99},{"key":"type","valueText":"summary"}],"number":"3"},
          {"text":5,"number":-2.25,"properties":{"key":"type"}},
          {"number":true,"text":"","properties":[{"key":"indent","valueNumber":-1},{"key":"type","valueText":7}]},
          "plain",
          {"texts":"E","numbers":1,"property":[]}
        ]}]}})");
    auto viewData = F2QJViewData::initWithJsonValue(json);
    auto face = F2QJGridViewData::create(viewData);
    // The heading row has one cell and the data row eight, so the column count cannot come from
    // the header alone. The loops below rely on this number.
    ASSERT_EQ(face->dataColumns(), 8);
    for (int pass = 0; pass < 2; ++pass)
        for (int row = 0; row < 1; ++row)
            for (int column = 0; column < 8; ++column) {
                SCOPED_TRACE(testing::Message() << "pass " << pass << " row " << row << " column " << column);
                // The view data counts the heading row and the face does not, hence the 1 added to
                // reach the same cell.
                const Json::Value& cell = viewData->cellAtRow(1 + row, column);
                const auto data = face->dataForDataCellAtRow(row, column);
                // These three lines prove only that the face and the single readers agree; a
                // mistake common to both would pass. The fixed values after the loop pin down what
                // the readers must return.
                EXPECT_EQ(data->stringValue, F2QJViewData::stringValueForCell(cell));
                EXPECT_EQ(data->numberValue, F2QJViewData::numberValueForCell(cell));
                EXPECT_EQ(data->type, F2QJViewData::typeValueForCell(cell));
            }
    // The entries before "chg_down" have no key, are no object or have the key 3, so they are
    // passed over. The first real "type" wins, and the "heading" after it is ignored.
    EXPECT_EQ(face->dataForDataCellAtRow(0, 0)->type, F2QJViewData::kCellTypeChange);
    // An indent of 2.9 counts as 2 levels, which makes 2 x 4 = 8 blanks; the second indent of 5 is
    // not used.
    EXPECT_EQ(face->dataForDataCellAtRow(0, 1)->stringValue, "        B");
    // 99 levels would make 396 blanks, but the indent stops at 64, the width of 16 levels.
    EXPECT_EQ(face->dataForDataCellAtRow(0, 3)->stringValue, std::string(64, ' ') + "D");
    // The number is still read although this cell's text is a number and its properties are an
    // object instead of an array.
    EXPECT_EQ(face->dataForDataCellAtRow(0, 4)->numberValue, -2.25);
}

// Without links the source reports no section at all, not one section with no rows.
TEST(IndustryResearchGridFaceTest, LinksTableRowsAndSegues) {
    auto table = platform::ui::TableView::create();
    auto empty = F2QJMarkupBitDataSource::initWithLinks({}, {});
    EXPECT_EQ(empty->numberOfSections(*table), 0u);

    // The second link's value is a number where the first has a string. It still takes a row, so
    // the row count follows the list and not the usable links.
    auto source = F2QJMarkupBitDataSource::initWithLinks(
        {F2Pair::pairWithKey("Returns", "QJ AUTOG RTN"), F2Pair::pairWithKey("Broken", platform::Value(3))}, {});
    EXPECT_EQ(source->numberOfSections(*table), 1u);
    EXPECT_EQ(source->numberOfRows(*table, 0), 2u);
    const auto cell = source->cellForRow(*table, platform::ui::IndexPath::forRow(0, 0));
    EXPECT_EQ(cell->textLabel()->text(), "Returns");
    // The rows are as tall as the table's default, which the source leaves alone.
    EXPECT_EQ(source->heightForRow(platform::ui::IndexPath::forRow(0, 0)), table->rowHeight());
    // Without a user context no row has a segue (with one: IndustryResearchModuleTest).
    EXPECT_FALSE(source->segueForRowAtIndexPath(platform::ui::IndexPath::forRow(0, 0)));
}
