/*
 * Pins the grid's measurements, fonts, text forms, index paths and cell data to fixed
 * expectations, mostly through small tables of cases. The F2GridUI tests set up a ScreenHarness
 * first, which supplies the device and the system version that mode and fonts depend on. The index
 * path and cell data tests work on plain values and need no harness.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/datagrid/gridview/F2GridUI.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "testing/harness/ScreenHarness.h"

TEST(GridMetricsTest, ModeMetrics) {
    struct Case {
        F2GridMode mode;
        double dataMax, securityMax, headerFontSize;
    };
    // Any mode but dense measures as normal.
    const Case cases[] = {{F2GridModeNormal, 500, 300, 11}, {F2GridModeDense, 300, 150, 10}, {7, 500, 300, 11}};
    testing_support::ScreenHarness harness;
    for (const auto& c : cases) {
        EXPECT_EQ(F2GridUI::widthMaxForDataColumnForMode(c.mode), c.dataMax) << c.mode;
        EXPECT_EQ(F2GridUI::widthMaxForSecurityColumnForMode(c.mode), c.securityMax) << c.mode;
        EXPECT_EQ(F2GridUI::fontHeaderForMode(c.mode).size, c.headerFontSize) << c.mode;
        EXPECT_EQ(F2GridUI::fontSectionHeaderForMode(c.mode).size, c.headerFontSize) << c.mode;
        // Row height and column padding are the same in every mode, so they are constants here and
        // not columns of the table.
        EXPECT_EQ(F2GridUI::heightForGeneralRowForMode(c.mode), 34);
        EXPECT_EQ(F2GridUI::widthColumnPaddingForMode(c.mode), 8);
    }
    EXPECT_EQ(F2GridUI::widthOfIndentForMode(F2GridModeNormal, 0), 0);
    // Three levels indent by 45 in dense mode, and level 0 above by nothing.
    EXPECT_EQ(F2GridUI::widthOfIndentForMode(F2GridModeDense, 3), 45);
    // The harness's device is a phone.
    EXPECT_EQ(F2GridUI::currentMode(), F2GridModeDense);
}

TEST(GridMetricsTest, FontsByCellType) {
    // Each rule picks a face as well as a size: the header and multi-line fonts have the same
    // size, and before iOS 7 the two first-column fonts differ only in size.
    for (const std::string version : {"12.0", "6.1"}) {
        testing_support::ScreenHarness::Options options;
        options.systemVersion = version;
        testing_support::ScreenHarness harness(options);
        // Has to come after the harness with this round's version is up and before the first font
        // is asked for, or the version from the round before could still decide the fonts.
        F2DeviceSystemVersionResetForTesting();
        const auto normal = F2GridModeNormal;
        struct Case {
            F2GridCellDataType type;
            bool topGroup, multiline;
            platform::ui::Font expected;
        };
        // The expected fonts come from the functions for single roles, so the table tests which
        // rule wins and not what the fonts are. A title flagged as multi-line still gets the
        // header font, and the top group flag changes the result for header and default cells
        // alike.
        const Case cases[] = {
            {F2GridCellDataTypeTitle, false, true, F2GridUI::fontHeaderForMode(normal)},  // before the multi-line rule
            {F2GridCellDataTypeHeader, false, false, F2GridUI::fontFirstColumnCellForMode(normal)},
            {F2GridCellDataTypeHeader, true, false, F2GridUI::fontFirstColumnTopGroupCellForMode(normal)},
            {F2GridCellDataTypeTextMultiline, false, true, F2GridUI::fontForGridCellDataType(F2GridCellDataTypeDefault, false, true, normal)},
            {F2GridCellDataTypeDefault, true, false, F2GridUI::fontSectionHeaderForMode(normal)},
            {F2GridCellDataTypeDefault, false, false, F2GridUI::fontGeneralCellForMode(normal)},
        };
        for (const auto& c : cases) {
            const auto font = F2GridUI::fontForGridCellDataType(c.type, c.topGroup, c.multiline, normal);
            // Face and size are compared separately, so a failure shows which of the two is wrong.
            EXPECT_EQ(font.faceName, c.expected.faceName) << version << " " << c.type << " " << c.topGroup << c.multiline;
            EXPECT_EQ(font.size, c.expected.size) << version << " " << c.type << " " << c.topGroup << c.multiline;
        }
        // The expectations themselves tell the rules apart.
        EXPECT_NE(cases[0].expected.faceName, cases[3].expected.faceName) << "header and multi-line faces";
        if (version == "6.1") {
            // On 6.1 the size is all that separates these two fonts, so both are pinned: 12 for
            // the first column, 10 for its top group form.
            EXPECT_EQ(cases[1].expected.size, 12);
            EXPECT_EQ(cases[2].expected.size, 10);
        }
    }
    // The last round ran as 6.1; the reset keeps that version from reaching later tests.
    F2DeviceSystemVersionResetForTesting();
}

TEST(GridMetricsTest, TextForms) {
    testing_support::ScreenHarness harness;
    // White space goes from both ends, line breaks included, while the blanks between words stay.
    EXPECT_EQ(F2GridUI::textForHeader("  Net chg\n"), "NET CHG");
    EXPECT_EQ(F2GridUI::textForHeader("\t% Chg 1d \r\n"), "% CHG 1D");
    auto font = F2GridUI::fontGeneralCellForMode(F2GridModeNormal);
    // A missing text measures as zero by zero instead of failing.
    EXPECT_EQ(F2GridUI::sizeWithFont(font, std::nullopt), (platform::ui::Size{0, 0}));
    EXPECT_EQ(F2GridUI::sizeMultilineWithFont(font, std::nullopt), (platform::ui::Size{0, 0}));
    auto one = F2GridUI::sizeWithFont(font, std::string("Last price"));
    // A loose lower bound, so the check does not hang on exact font metrics.
    EXPECT_GT(one.width, 30);
    // Wrapped within 300 by 34.
    std::string longText(400, 'w');
    // Blanks at index 5, 11, 17 and so on leave words of five letters, which gives the text places
    // to wrap.
    for (std::size_t i = 5; i < longText.size(); i += 6) longText[i] = ' ';
    auto wrapped = F2GridUI::sizeMultilineWithFont(font, longText);
    EXPECT_LE(wrapped.width, 300);
    EXPECT_LE(wrapped.height, 34);
    auto top = F2GridUI::colorTopGroupRow();
    // Colour parts run from 0 to 1, so they are scaled back to 255; the tolerance absorbs
    // rounding.
    EXPECT_NEAR(top.red * 255, 0x2C, 0.01);
    EXPECT_NEAR(top.blue * 255, 0x2C, 0.01);
}

TEST(GridMetricsTest, GridIndexPaths) {
    // The arguments are section, row and column, in that order; three different numbers make a
    // swap show up.
    auto path = IndexPathF2GridView::indexPathWithGridSection(2, 7, 4);
    EXPECT_EQ(IndexPathF2GridView::gridSection(path), 2u);
    EXPECT_EQ(IndexPathF2GridView::gridRow(path), 7u);
    EXPECT_EQ(IndexPathF2GridView::gridColumn(path), 4u);
    EXPECT_FALSE(IndexPathF2GridView::isRowPath(path));
    // Without a column the path reads as column 0 and counts as a row path.
    auto rowPath = IndexPathF2GridView::indexPathWithGridSection(2, 7);
    EXPECT_EQ(IndexPathF2GridView::gridColumn(rowPath), 0u);
    EXPECT_TRUE(IndexPathF2GridView::isRowPath(rowPath));
}

TEST(GridMetricsTest, CellDataTypesAndCopies) {
    auto data = F2GridCellData::create();
    // A fresh cell is of the default type: numeric by type, not by data.
    EXPECT_EQ(data->type, F2GridCellDataTypeDefault);
    EXPECT_EQ(data->span, 1u);
    EXPECT_TRUE(data->isNumericType());
    // The default type is numeric, but no number has been set yet, so the combined check is false.
    EXPECT_FALSE(data->isNumericTypeAndData());
    struct Case {
        F2GridCellDataType type;
        bool numericType;
    };
    const Case cases[] = {{F2GridCellDataTypeBoolean, true}, {F2GridCellDataTypeChange, true},
                          {F2GridCellDataTypeChangeInverse, true}, {F2GridCellDataTypeTime, false},
                          {F2GridCellDataTypeText, false}, {F2GridCellDataTypeTextBar, false}};
    // The number is set once for the whole table, so the type alone decides each result.
    data->numberValue = 1.5;
    for (const auto& c : cases) {
        data->type = c.type;
        EXPECT_EQ(data->isNumericTypeAndData(), c.numericType) << c.type;
    }

    // Asking before any properties are set gives null, just as an unknown key would.
    EXPECT_EQ(data->propertyForKey("min"), nullptr);
    auto minimum = F2GridCellProperty::create();
    minimum->numberValue = 3;
    data->properties = F2GridCellProperties{{"min", minimum}, {"color", platform::ui::Color::rgb(1, 0, 0)}};
    // The lookup returns the very object that was stored, not a copy of it.
    EXPECT_EQ(data->cellPropertyForKey("min"), minimum);
    // "color" holds a colour, not a property.
    EXPECT_EQ(data->cellPropertyForKey("color"), nullptr);
    // An assertion that ends the test, because the next line dereferences the pointer.
    ASSERT_NE(data->propertyForKey("color"), nullptr);
    EXPECT_TRUE(std::holds_alternative<platform::ui::Color>(*data->propertyForKey("color")));

    // Set away from the defaults, so the checks below can tell which fields a copy carries over.
    // The border and the spill flag start afresh; text and span come along.
    data->cellBorder = 1;
    data->contentShouldSpill = true;
    data->stringValue = "12.5";
    data->span = 3;
    auto copy = data->copy();
    EXPECT_EQ(copy->cellBorder, 0u);
    EXPECT_FALSE(copy->contentShouldSpill);
    EXPECT_EQ(copy->stringValue, "12.5");
    EXPECT_EQ(copy->span, 3u);
    // The property objects are shared with the copy.
    copy->cellPropertyForKey("min")->numberValue = 9;
    EXPECT_EQ(minimum->numberValue, 9);
    // Plain fields are separate after the copy, so this change must not reach the original.
    copy->stringValue = "other";
    EXPECT_EQ(data->stringValue, "12.5");
}
