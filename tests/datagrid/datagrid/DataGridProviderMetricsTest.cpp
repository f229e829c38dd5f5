// Column widths, row and header heights, and header cells of the data grid provider.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/datagrid/datagrid/F2DataGridDataProvider.h"
#include "src/datagrid/gridview/F2GridUI.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderCell.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/datagrid/datagrid/DataGridTestSupport.h"

using namespace datagrid_test;
using platform::ui::TextAlignment;

namespace {

// Members are built in declaration order, so the harness is up before `provider` is created and
// before `padding` reads the current mode. No model is set here; a test that needs one calls
// setData itself.
class DataGridProviderMetricsTest : public ::testing::Test {
protected:
    testing_support::ScreenHarness harness;
    std::shared_ptr<F2DataGridDataProvider> provider = F2DataGridDataProvider::create();
    const double padding = F2GridUI::widthColumnPaddingForMode(F2GridUI::currentMode());

    // Three columns whose cells are `width` − 2 × padding wide, with untitled headers.
    std::shared_ptr<FixtureModel> evenModel(double width) {
        auto model = FixtureModel::plain(2, 3);
        // Empty captions leave the cells alone to decide how wide a column is.
        for (auto& header : model->headers[0]) header.data->stringValue = "";
        for (auto& row : model->rows) {
            // The provider adds the padding on both sides again, so each column measures exactly
            // `width`.
            for (auto& data : row) data->rawSize = {width - 2 * padding, 14};
        }
        return model;
    }
};

TEST_F(DataGridProviderMetricsTest, SpareRoomIsSharedAndNarrowGridsKeepRawWidths) {
    provider->setData(evenModel(100));
    struct Case {
        double gridWidth;
        double columnWidth;
    };
    // Three columns of 100 need 300. A grid of 420 has 120 to spare, 40 per column, which gives
    // 140; at 250 there is too little room and at exactly 300 none to share, so both keep 100.
    for (const Case& c : {Case{420, 140}, Case{250, 100}, Case{300, 100}}) {
        auto grid = F2GridView::create({0, 0, c.gridWidth, 200});
        // A shared width comes back 0.001 short (139.999), while an unshared one is exact.
        // widthForColumn below rounds to whole points, so there the difference disappears.
        EXPECT_NEAR(provider->widthForCellAtColumnIndex(1, grid.get()), c.columnWidth - (c.gridWidth > 300 ? 0.001 : 0), 1e-4);
        EXPECT_DOUBLE_EQ(provider->widthForColumn(*grid, 1), c.columnWidth) << c.gridWidth;
    }
    // Without a grid there is no room to share, so the raw width is returned.
    EXPECT_FLOAT_EQ(provider->widthForCellAtColumnIndex(0, nullptr), 100.0f);
}

// On both idioms: the phone's data cap (300) equals the multiline cap, the pad's (500) does not.
TEST(DataGridProviderWidthCapsTest, WidthsAreCappedByModeAndMultilineAndWidenedByCaptions) {
    // Mode, padding and caps all depend on the idiom, so each pass builds its own harness and
    // provider. The harness comes first in the body because the mode is read right after it.
    for (const auto& options : {testing_support::ScreenHarness::Options::phone(), testing_support::ScreenHarness::Options::pad()}) {
        testing_support::ScreenHarness harness(options);
        const auto mode = F2GridUI::currentMode();
        SCOPED_TRACE(mode);
        const double padding = F2GridUI::widthColumnPaddingForMode(mode);
        const double dataCap = F2GridUI::widthMaxForDataColumnForMode(mode);
        auto provider = F2DataGridDataProvider::create();
        auto model = FixtureModel::plain(2, 5);
        model->rows[1][0]->rawSize = {5000, 14};
        model->rows[1][1]->rawSize = {5000, 14};
        // One multiline cell is enough to put the whole column under the multiline cap, although
        // the wide cell below it is of the default type. Its 450 lies between 300 and the pad's
        // 500, so on the pad the wrong cap would show as 450.
        model->rows[0][2] = cell(F2GridCellDataTypeTextMultiline, "long text");
        model->rows[1][2]->rawSize = {450, 14};
        // The blanks and the line break at the ends must be gone from the formatted caption, which
        // is also upper-cased.
        model->headers[0][3].data->stringValue = "  a caption much wider than its cells\n";
        // Far wider than any cap on one line, though each of its words is short.
        std::string longCaption;
        for (int i = 0; i < 12; ++i) longCaption += "quarterly figures ";
        model->headers[0][4].data->stringValue = longCaption;
        provider->setData(model);
        EXPECT_FLOAT_EQ(provider->widthForCellAtColumnIndex(0),
                        static_cast<float>(F2GridUI::widthMaxForSecurityColumnForMode(mode) + 2 * padding));
        EXPECT_FLOAT_EQ(provider->widthForCellAtColumnIndex(1), static_cast<float>(dataCap + 2 * padding));
        EXPECT_FLOAT_EQ(provider->widthForCellAtColumnIndex(2), static_cast<float>(300 + 2 * padding)) << "multiline cap";
        // The cell "r0c3" is only 4 × 7 = 28 wide, so a column this much wider can only have taken
        // its width from the caption.
        EXPECT_GT(provider->widthForCellAtColumnIndex(3), model->rows[0][3]->rawSize.width + 2 * padding + 50);
        EXPECT_FLOAT_EQ(provider->widthForCellAtColumnIndex(4), static_cast<float>(dataCap + 2 * padding)) << "one clipped line";
        EXPECT_EQ(provider->formattedStringForHeaderCellAtRow(0, 3), "A CAPTION MUCH WIDER THAN ITS CELLS");
        // Cached: the caption stays as it was measured until the next model.
        model->headers[0][3].data->stringValue = "x";
        EXPECT_EQ(provider->formattedStringForHeaderCellAtRow(0, 3), "A CAPTION MUCH WIDER THAN ITS CELLS");
        // Setting the same model object again is enough to drop the cached captions; the provider
        // does not need a different one.
        provider->setData(model);
        EXPECT_EQ(provider->formattedStringForHeaderCellAtRow(0, 3), "X");
    }
}

TEST_F(DataGridProviderMetricsTest, HeaderRowHeightsSpansAndCells) {
    auto model = evenModel(100);
    // A group caption over columns 1 and 2 above the titles.
    model->headers.insert(model->headers.begin(), {{cell(F2GridCellDataTypeTitle, ""), 0},
                                                   {cell(F2GridCellDataTypeTitle, "group"), 1, 2}});
    // The insert above moved the titles down, so they are now `headers[1]`.
    model->headers[1][0].data->stringValue = "name";
    // The text of an image cell is the key under which the model looks up the picture in `images`.
    // The location is given again because the whole header entry is replaced.
    model->headers[1][2] = {cell(F2GridCellDataTypeHeaderImage, "LOGO"), 2};
    auto logo = platform::ui::Image::create(2, 2);
    model->images["LOGO"] = logo;
    provider->setData(model);
    auto grid = F2GridView::create({0, 0, 300, 200});
    EXPECT_EQ(provider->numberOfHeaderRows(), 2u);
    // The lowest header row is 34 high and the one above it 26. At the end of the test the group
    // row is removed, and index 0 then gives 34, so the height does not hang on the index.
    EXPECT_DOUBLE_EQ(*provider->heightForHeaderRow(*grid, 0), 26.0);
    EXPECT_DOUBLE_EQ(*provider->heightForHeaderRow(*grid, 1), 34.0);
    // Arguments are column, then row. The group covers two columns of 100, and the grid's 300
    // leaves nothing to share, hence 200.
    EXPECT_DOUBLE_EQ(*provider->widthForHeaderColumn(*grid, 1, 0), 200.0);

    auto group = provider->cellForHeaderColumn(*grid, 1, 0);
    EXPECT_EQ(group->textLabel()->text(), "GROUP");
    EXPECT_EQ(group->textLabel()->textAlignment(), TextAlignment::Center);
    // The minimum is the width of one covered column, the maximum that of the whole span.
    EXPECT_DOUBLE_EQ(group->minWidth(), 100.0);
    EXPECT_DOUBLE_EQ(group->maxWidth(), 200.0);
    auto first = provider->cellForHeaderColumn(*grid, 0, 1);
    EXPECT_EQ(first->textLabel()->text(), "NAME");
    EXPECT_EQ(first->textLabel()->textAlignment(), TextAlignment::Left);
    EXPECT_EQ(provider->cellForHeaderColumn(*grid, 1, 1)->textLabel()->textAlignment(), TextAlignment::Right);
    auto image = provider->cellForHeaderColumn(*grid, 2, 1);
    // The image key must not appear as a caption.
    EXPECT_EQ(image->textLabel()->text(), "");
    EXPECT_EQ(image->imageView()->image(), logo);

    model->headers.erase(model->headers.begin());
    provider->setData(model);
    EXPECT_DOUBLE_EQ(*provider->heightForHeaderRow(*grid, 0), 34.0);
}

TEST_F(DataGridProviderMetricsTest, WithoutModelEverythingIsEmpty) {
    auto grid = F2GridView::create({0, 0, 300, 200});
    EXPECT_EQ(provider->numberOfRowsForGridView(*grid, 0), 0u);
    EXPECT_EQ(provider->numberOfColumnsForGridView(*grid, 0), 0u);
    EXPECT_DOUBLE_EQ(provider->widthForColumn(*grid, 0), 0.0);
    EXPECT_DOUBLE_EQ(provider->heightForRow(*grid, 0, 0), 0.0);
    // The optional must hold a value even without a model: zero, not nullopt. Likewise the header
    // cell below exists and is merely blank.
    EXPECT_DOUBLE_EQ(*provider->widthForHeaderColumn(*grid, 0, 0), 0.0);
    EXPECT_EQ(provider->cellForHeaderColumn(*grid, 0, 0)->textLabel()->text(), "");
}

TEST_F(DataGridProviderMetricsTest, MemoryWarningEmptiesCachesAndKeepsTotal) {
    auto model = evenModel(100);
    provider->setData(model);
    auto grid = F2GridView::create({0, 0, 420, 200});
    // The cells change behind the provider's back. Column 1 would now measure 200, but its width
    // was already taken in setData, so 140 still stands.
    for (auto& row : model->rows) row[1]->rawSize = {200 - 2 * padding, 14};
    EXPECT_DOUBLE_EQ(provider->widthForColumn(*grid, 1), 140.0);  // cached
    harness.memoryWarning();
    // Measured again; the total of the old model still decides the spare room (none here).
    EXPECT_DOUBLE_EQ(provider->widthForColumn(*grid, 1), std::floor(200 + 120 / 3.0 - 0.001 + 0.5));
}

}  // namespace
