// The cells a data grid provider makes from a model's cells: the class by type, and what each
// kind shows.
#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/datagrid/cells/F2GridDotView.h"
#include "src/datagrid/cells/F2GridViewDotPlotCell.h"
#include "src/datagrid/cells/F2GridViewHiLoCell.h"
#include "src/datagrid/cells/F2MarketCellContentLayer.h"
#include "src/datagrid/cells/F2MarketDataGridCell.h"
#include "src/datagrid/cells/F2MarketDataGridCellWithPrePost.h"
#include "src/datagrid/cells/F2NewsHeatCell.h"
#include "src/datagrid/datagrid/F2DataGridDataProvider.h"
#include "src/datagrid/gridview/F2GridUI.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewImageCell.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/datagrid/datagrid/DataGridTestSupport.h"

using namespace datagrid_test;
using platform::ui::Color;

namespace {

// Most tests change one model cell and ask the provider for the view it makes, without putting a
// grid on the screen. The grid is passed along only because the provider's calls take one; the
// last test shows it for real.
class DataGridProviderCellsTest : public ::testing::Test {
protected:
    testing_support::ScreenHarness harness;
    std::shared_ptr<FixtureModel> model = FixtureModel::plain(2, 3);
    std::shared_ptr<F2DataGridDataProvider> provider = F2DataGridDataProvider::create();
    std::shared_ptr<F2GridView> grid = F2GridView::create({0, 0, 300, 200});

    // The cell the provider makes for `data` placed at (0, column).
    std::shared_ptr<F2GridViewCell> cellFor(std::shared_ptr<F2GridCellData> data, std::size_t column = 1) {
        // Replaces the cell in model row 0 and hands the model over again, so the provider works
        // from the new data. Column 1 is the default, which keeps the special treatment of the
        // first column, such as its indent, out of most tests.
        model->rows[0][column] = std::move(data);
        provider->setData(model);
        return provider->cellForRow(*grid, 0, column, 0);
    }
};

// The top group is decided first and turns every type into a plain market cell. After that, an
// image becomes a heat cell only if its text is a news heat name and the model answers 4 bars, and
// a default cell with a post text gets the class that shows it.
TEST_F(DataGridProviderCellsTest, CellClassFollowsTypeNewsHeatBarsAndTopGroup) {
    struct Case {
        const char* name;
        F2GridCellDataType type;
        std::string text;
        // No value means the model does not answer the question, which leads to the same image
        // cell as an answer of 5.
        std::optional<int> bars;
        bool topGroup;
        bool postText;
        // A reference is enough, since type_info objects live as long as the program.
        const std::type_info& expected;
    };
    const Case cases[] = {
        {"news heat with 4 bars", F2GridCellDataTypeImage, "NEWS_HEAT_2", 4, false, false, typeid(F2NewsHeatCell)},
        {"news heat with 5 bars", F2GridCellDataTypeImage, "NEWS_HEAT_2", 5, false, false, typeid(F2GridViewImageCell)},
        {"news heat, bars not answered", F2GridCellDataTypeImage, "NEWS_HEAT_2", std::nullopt, false, false,
         typeid(F2GridViewImageCell)},
        {"other image with 4 bars", F2GridCellDataTypeImage, "LOGO", 4, false, false, typeid(F2GridViewImageCell)},
        {"text bar", F2GridCellDataTypeTextBar, "12", std::nullopt, false, false, typeid(F2GridViewHiLoCell)},
        {"hi-lo line", F2GridCellDataTypeHiLoLine, "", std::nullopt, false, false, typeid(F2GridViewDotPlotCell)},
        {"price", F2GridCellDataTypeDefault, "1.5", std::nullopt, false, false, typeid(F2MarketDataGridCell)},
        {"price with post text", F2GridCellDataTypeDefault, "1.5", std::nullopt, false, true,
         typeid(F2MarketDataGridCellWithPrePost)},
        {"top-group image", F2GridCellDataTypeImage, "NEWS_HEAT_2", 4, true, false, typeid(F2MarketDataGridCell)},
        {"top-group hi-lo line", F2GridCellDataTypeHiLoLine, "x", std::nullopt, true, false, typeid(F2MarketDataGridCell)},
        {"top-group text bar", F2GridCellDataTypeTextBar, "x", std::nullopt, true, false, typeid(F2MarketDataGridCell)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in every round, also to no value, so the answer of the case before does not carry
        // over.
        model->newsHeatBars = c.bars;
        auto data = cell(c.type, c.text);
        data->isInTopGroup = c.topGroup;
        if (c.postText) data->properties = F2GridCellProperties{{"post_text", textProperty("1.6")}};
        auto made = cellFor(data);
        ASSERT_TRUE(made);
        const auto& shown = *made;
        // typeid on a reference to a polymorphic object gives its exact class. A subclass does not
        // pass for its base here, as it would with a pointer cast.
        EXPECT_EQ(typeid(shown), c.expected);
    }
}

TEST_F(DataGridProviderCellsTest, NewsHeatAndImageCells) {
    model->newsHeatBars = 4;
    auto heat = std::dynamic_pointer_cast<F2NewsHeatCell>(cellFor(cell(F2GridCellDataTypeImage, "NEWS_HEAT_3")));
    ASSERT_TRUE(heat);
    // The level is the part of the text after the news heat prefix, so "NEWS_HEAT_3" gives "3".
    EXPECT_EQ(heat->levelKey(), "3");
    EXPECT_EQ(heat->accessibilityIdentifier(), "H1");

    // With 5 bars the same kind of data takes the image path: the picture is found in the model by
    // the cell's text, and the spoken value joins the cell's number 3 with the bar count.
    model->newsHeatBars = 5;
    auto picture = platform::ui::Image::create(4, 4);
    model->images["NEWS_HEAT_2"] = picture;
    auto image = std::dynamic_pointer_cast<F2GridViewImageCell>(cellFor(cell(F2GridCellDataTypeImage, "NEWS_HEAT_2", 3)));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->imageView()->image(), picture);
    EXPECT_EQ(image->accessibilityValue(), "3 of 5");
    EXPECT_EQ(image->accessibilityLabel(), "News heat");
}

// The expected fraction is the size of the value divided by max minus min; min is not taken off
// the value first. So 15 over 20 - 10 gives 1.5, above one, and -5 gives 0.5 because the sign is
// dropped. With max equal to min the result is 0 instead of a division by zero.
TEST_F(DataGridProviderCellsTest, HiLoBarFraction) {
    struct Case {
        double min, max, value;
        float expected;
    };
    for (const Case& c : {Case{10, 20, 15, 1.5f}, Case{10, 20, -5, 0.5f}, Case{7, 7, 3, 0.0f}}) {
        auto data = cell(F2GridCellDataTypeTextBar, "15");
        // The bar takes its colour as a Color value, unlike the dot plot, which takes colour
        // names.
        data->properties = F2GridCellProperties{{"min", numberProperty(c.min)},
                                                {"max", numberProperty(c.max)},
                                                {"value", numberProperty(c.value)},
                                                {"color", Color::rgb(0, 1, 0)}};
        auto bar = std::dynamic_pointer_cast<F2GridViewHiLoCell>(cellFor(data));
        ASSERT_TRUE(bar);
        EXPECT_FLOAT_EQ(bar->pcValue(), c.expected) << c.value;
        EXPECT_EQ(bar->lineColor(), Color::rgb(0, 1, 0));
    }
    // A missing property reads 0: max = min = 0 gives an empty bar.
    auto bare = std::dynamic_pointer_cast<F2GridViewHiLoCell>(cellFor(cell(F2GridCellDataTypeTextBar, "1")));
    EXPECT_FLOAT_EQ(bare->pcValue(), 0.0f);
}

TEST_F(DataGridProviderCellsTest, DotPlotValuesColoursAndTooFewPoints) {
    auto data = cell(F2GridCellDataTypeHiLoLine, "");
    // Points are scaled to the range from minimum to maximum: 50 of 200 gives 0.25 and 150 of 200
    // gives 0.75.
    data->properties = F2GridCellProperties{
        {"minimum", numberProperty(0)},
        {"maximum", numberProperty(200)},
        {"points", listProperty({numberProperty(50), numberProperty(150)})},
        {"colors", listProperty({textProperty("green"), textProperty("red")})}};
    auto plot = std::dynamic_pointer_cast<F2GridViewDotPlotCell>(cellFor(data));
    ASSERT_TRUE(plot);
    EXPECT_FLOAT_EQ(plot->plot1Value(), 0.25f);
    EXPECT_FLOAT_EQ(plot->plot2Value(), 0.75f);
    // The spoken text uses the scaled values, so its limits are 0.0 and 1.0 and not the model's 0
    // and 200.
    EXPECT_EQ(plot->accessibilityValue(), "value 1 is 0.250000, value 2 is 0.750000. minimum is 0.0, maximum is 1.0");

    // Colour names in order; a missing one is amber, never black nor a reused cell's last colour.
    struct ColourCase {
        const char* name;
        // No value means the property is missing altogether; a list that is too short is a case of
        // its own. Both must end in amber for the dots without a name.
        std::optional<std::vector<std::string>> names;
        Color first, second;
    };
    const ColourCase colourCases[] = {
        {"both", std::vector<std::string>{"green", "red"}, UIColorF2Theme::F2green(), UIColorF2Theme::F2red()},
        {"one", std::vector<std::string>{"red"}, UIColorF2Theme::F2red(), UIColorF2Theme::F2amber()},
        {"none", std::nullopt, UIColorF2Theme::F2amber(), UIColorF2Theme::F2amber()},
    };
    for (const auto& c : colourCases) {
        SCOPED_TRACE(c.name);
        auto coloured = cell(F2GridCellDataTypeHiLoLine, "");
        coloured->properties = F2GridCellProperties{{"minimum", numberProperty(0)},
                                                    {"maximum", numberProperty(200)},
                                                    {"points", listProperty({numberProperty(50), numberProperty(150)})}};
        // The property is added only when the case has names, so that the last case really lacks
        // the key.
        if (c.names) {
            std::vector<std::shared_ptr<F2GridCellProperty>> entries;
            for (const auto& name : *c.names) entries.push_back(textProperty(name));
            (*coloured->properties)["colors"] = listProperty(std::move(entries));
        }
        auto dots = std::dynamic_pointer_cast<F2GridViewDotPlotCell>(cellFor(coloured));
        ASSERT_TRUE(dots);
        EXPECT_EQ(dots->dot1View()->dotColor(), c.first);
        EXPECT_EQ(dots->dot2View()->dotColor(), c.second);
    }

    // A dot plot needs two points. With one, the cell is still made, but it has no values to place
    // dots by.
    auto single = cell(F2GridCellDataTypeHiLoLine, "");
    single->properties = F2GridCellProperties{{"minimum", numberProperty(0)},
                                              {"maximum", numberProperty(200)},
                                              {"points", listProperty({numberProperty(50)})}};
    auto empty = std::dynamic_pointer_cast<F2GridViewDotPlotCell>(cellFor(single));
    ASSERT_TRUE(empty);
    // NaN marks a plot without values. It is unequal even to itself, so only isnan can check for
    // it.
    EXPECT_TRUE(std::isnan(empty->plot1Value()));
    EXPECT_EQ(empty->accessibilityValue(), "");
}

// The data is a hi-lo line on purpose: in the top group the type no longer matters and a market
// cell with text comes out.
TEST_F(DataGridProviderCellsTest, TopGroupCellIsUpperCaseAmberOnItsBackgroundAndShort) {
    auto data = cell(F2GridCellDataTypeHiLoLine, "Amériques");
    data->isInTopGroup = true;
    data->cellBorder = F2GridCellBorderBottom;
    // Placed in the first column by hand, because cellFor would use column 1, and the row height
    // is checked for this row as well.
    model->rows[0][0] = data;
    provider->setData(model);
    auto market = std::dynamic_pointer_cast<F2MarketDataGridCell>(provider->cellForRow(*grid, 0, 0, 0));
    ASSERT_TRUE(market);
    // The accented letter has to change too, so upper-casing one byte at a time would not be
    // enough.
    EXPECT_EQ(market->text(), "AMÉRIQUES");
    EXPECT_EQ(market->cellTextColor(), UIColorF2Theme::F2amber());
    EXPECT_EQ(market->backgroundColor(), F2GridUI::colorTopGroupRow());
    EXPECT_EQ(market->cellBorder(), F2GridCellBorderBottom);
    // Row 0 has the flag on its first cell and is 20 points high; row 1 is a plain row of 34.
    EXPECT_DOUBLE_EQ(provider->heightForRow(*grid, 0, 0), 20.0);
    EXPECT_DOUBLE_EQ(provider->heightForRow(*grid, 1, 0), 34.0);
}

// Checks three static rules of the provider with one table: text colour, alignment and column
// type. None of them needs a grid or a loaded model.
TEST_F(DataGridProviderCellsTest, TextColourAlignmentAndColumnTypeByCellType) {
    struct Case {
        F2GridCellDataType type;
        std::optional<double> number;
        Color colour;
        int alignment;
        int columnType;
    };
    // For a change, a negative number is red and zero already counts as green; without a number it
    // is amber. The inverse type stays amber even for -3. The last row uses 42, a type without a
    // rule of its own, to pin the fallback of amber, alignment 2 and column type 4.
    const Case cases[] = {
        {F2GridCellDataTypeChange, -0.5, UIColorF2Theme::F2red(), 2, 8},
        {F2GridCellDataTypeChange, 0, UIColorF2Theme::F2green(), 2, 8},
        {F2GridCellDataTypeChange, std::nullopt, UIColorF2Theme::F2amber(), 2, 8},
        {F2GridCellDataTypeChangeInverse, -3, UIColorF2Theme::F2amber(), 2, 9},
        {F2GridCellDataTypeHeader, std::nullopt, UIColorF2Theme::F2white(), 0, 5},
        {F2GridCellDataTypeText, std::nullopt, UIColorF2Theme::F2amber(), 0, 1},
        {F2GridCellDataTypeImage, std::nullopt, UIColorF2Theme::F2amber(), 1, 1},
        {F2GridCellDataTypeBoolean, 1, UIColorF2Theme::F2amber(), 2, 100},
        {F2GridCellDataTypeTextBar, std::nullopt, UIColorF2Theme::F2amber(), 0, 4},
        {F2GridCellDataTypeTitle, std::nullopt, UIColorF2Theme::F2amber(), 2, 4},
        {42, std::nullopt, UIColorF2Theme::F2amber(), 2, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The text is "1" in every case while the number varies, which shows that the colour
        // follows the number and not the text.
        auto data = cell(c.type, "1", c.number);
        EXPECT_EQ(F2DataGridDataProvider::cellTextColorForData(*data, false), c.colour);
        // With the second argument true the type's colour is ignored, so even a header, otherwise
        // white, turns amber.
        EXPECT_EQ(F2DataGridDataProvider::cellTextColorForData(*data, true), UIColorF2Theme::F2amber());
        EXPECT_EQ(F2DataGridDataProvider::contentAlignmentForGridCellData(data.get()), c.alignment);
        EXPECT_EQ(F2DataGridDataProvider::toColumnType(c.type), c.columnType);
    }
    // A colour override wins over the type's colour.
    auto overridden = cell(F2GridCellDataTypeChange, "-1", -1);
    // Without the override this cell would be red, as its number is -1.
    overridden->colorOverride = Color::rgb(0, 0, 1);
    auto market = std::dynamic_pointer_cast<F2MarketDataGridCell>(cellFor(overridden));
    EXPECT_EQ(market->cellTextColor(), Color::rgb(0, 0, 1));
}

TEST_F(DataGridProviderCellsTest, PrePostCellShowsPostTextInItsColour) {
    auto data = cell(F2GridCellDataTypeDefault, "101.5", 101.5);
    // The post colour is a name that becomes a theme colour. It applies to the second label only;
    // the main text keeps its own value.
    data->properties = F2GridCellProperties{{"post_text", textProperty("102.0")}, {"post_fg_color", textProperty("green")}};
    auto prePost = std::dynamic_pointer_cast<F2MarketDataGridCellWithPrePost>(cellFor(data));
    ASSERT_TRUE(prePost);
    EXPECT_EQ(prePost->text(), "101.5");
    EXPECT_EQ(prePost->postTextLabel()->text(), "102.0");
    EXPECT_EQ(prePost->postTextLabel()->textColor(), UIColorF2Theme::F2green());
}

TEST_F(DataGridProviderCellsTest, IndentOfFirstColumnWidensPaddingAndWidth) {
    provider->setData(model);
    // Measured before the second model is loaded, because setData makes the provider answer for
    // the new data.
    const float plainWidth = provider->widthForCellAtColumnIndex(0);
    auto model2 = FixtureModel::plain(2, 3);
    // Each indent level is worth 15 points, so depth 2 adds 30. The models are otherwise alike, so
    // the whole difference in width comes from the indent.
    model2->rows[0][0]->indentDepth = 2;
    provider->setData(model2);
    EXPECT_FLOAT_EQ(provider->widthForCellAtColumnIndex(0), plainWidth + 30.0f);
    auto first = std::dynamic_pointer_cast<F2MarketDataGridCell>(provider->cellForRow(*grid, 0, 0, 0));
    ASSERT_TRUE(first);
    // The indent is added to the usual column padding of the current mode, not put in its place.
    EXPECT_DOUBLE_EQ(first->paddingHorizontalLeft(), F2GridUI::widthColumnPaddingForMode(F2GridUI::currentMode()) + 30.0);
}

// Goes through a grid on the screen, not cellFor, because the frames checked here exist only after
// the grid has laid the cell out, and that layout must not undo the indent.
TEST_F(DataGridProviderCellsTest, NestedTextBarInTheFirstColumnKeepsItsIndentInTheGrid) {
    auto data = cell(F2GridCellDataTypeTextBar, "15");
    data->indentDepth = 2;
    // The value fills half the range, 5 of 10, so the bar has a width as well as a start.
    data->properties = F2GridCellProperties{{"min", numberProperty(0)}, {"max", numberProperty(10)}, {"value", numberProperty(5)}};
    model->rows[0][0] = data;
    provider->setData(model);
    grid->setDataSource(provider);
    harness.show(grid);
    grid->reloadData();
    harness.pump();
    auto bar = std::dynamic_pointer_cast<F2GridViewHiLoCell>(grid->visibleCellAtIndexPath(IndexPathF2GridView::indexPathWithGridSection(0, 0, 0)));
    ASSERT_TRUE(bar);
    EXPECT_DOUBLE_EQ(bar->contentView()->frame().x(), 30.0) << "two levels of 15 points";
    EXPECT_DOUBLE_EQ(bar->hiView()->frame().x(), 30.0) << "the bar starts at the indent";
}

}  // namespace
