/*
 * Checks how the style manager turns a grid cell's data model into colours, padding, alignment and
 * borders, and how the background view draws those borders. The data model goes to the cell first,
 * then the manager styles the cell, and borders are set in a further call. Colours are compared as
 * hex text so that a failure is readable. The last test renders the background and reads single
 * pixels.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewRenderer.h"
#include "src/tables/G2Grid/Cells/G2GridCellBackground.h"
#include "src/tables/G2Grid/Cells/G2GridCellHiLo.h"
#include "src/tables/G2Grid/Cells/G2GridCellMarketData.h"
#include "src/tables/G2Grid/G2GridCellDataModel.h"
#include "src/tables/G2Grid/G2GridCellProperty.h"
#include "src/tables/G2Grid/G2GridCellStyleManager.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/tables/GridTestSupport.h"

using grid_test::data;
using platform::ui::Color;
using platform::ui::IndexPath;
using platform::ui::TextAlignment;

namespace {

// An unset colour becomes "none", so it can be compared and printed without reading an empty
// optional.
std::string hex(const std::optional<Color>& color) { return color ? UIColorF2Theme::hexString(*color) : "none"; }

// Prepares a cell in the order the manager is used: data, style, borders. The defaults are neither
// the first column nor the first row, as both of those change the borders.
std::shared_ptr<G2GridCellMarketData> styled(G2GridCellStyleManager& styles, const std::shared_ptr<G2GridCellDataModel>& d,
                                             std::uint32_t column = 1, IndexPath row = IndexPath{1}) {
    auto cell = std::make_shared<G2GridCellMarketData>(platform::ui::Rect{0, 0, 100, 34});
    cell->setupWithDataModel(d, column, row);
    styles.styleCell(*cell, *d, column, row);
    styles.configureBorderForMarketDataGridCell(*cell, column, row);
    return cell;
}

// Adds nothing, so it behaves like its base class and differs from it only in its exact type.
class HiLoOfMyOwn : public G2GridCellHiLo {};

}  // namespace

// For type 6 the number decides: zero counts as green, a negative value is red, and text without a
// number is amber. Type 3 is white. An override goes before all this: the overridden item holds
// -1.0 and would otherwise be red.
TEST(GridCellStyleTest, MarketDataTextColoursFollowTypeSignAndOverride) {
    grid_test::GridScope scope;
    G2GridCellStyleManager styles(std::make_shared<grid_test::TestGridStyle>());
    auto overridden = data(6, "1.5", -1.0);
    overridden->colorOverride = Color::hex(0x60B2FF);
    struct Case {
        std::shared_ptr<G2GridCellDataModel> d;
        std::string colour;
    };
    const Case cases[] = {
        {data(6, "0.00", 0.0), hex(UIColorF2Theme::F2green())},
        {data(6, "-1.00", -1.0), hex(UIColorF2Theme::F2red())},
        {data(6, "n/a"), hex(UIColorF2Theme::F2amber())},
        {data(3, "ALPHA"), hex(UIColorF2Theme::F2white())},
        {overridden, "#60b2ff"},
    };
    for (const auto& c : cases) EXPECT_EQ(hex(styled(styles, c.d)->cellTextColor()), c.colour) << c.d->stringValue;

    // Alignment follows the type alone; the text is empty in all three.
    EXPECT_EQ(G2GridCellStyleManager::contentAlignmentForGridCellData(*data(12, "")), TextAlignment::Right);
    EXPECT_EQ(G2GridCellStyleManager::contentAlignmentForGridCellData(*data(9, "")), TextAlignment::Center);
    EXPECT_EQ(G2GridCellStyleManager::contentAlignmentForGridCellData(*data(11, "")), TextAlignment::Left);
}

TEST(GridCellStyleTest, PaddingsBordersAndTheStrongBottomLine) {
    grid_test::GridScope scope;
    G2GridCellStyleManager styles(std::make_shared<grid_test::TestGridStyle>());
    auto nested = data(1, "sub");
    nested->indentDepth = 2;
    // The path {0, 3} has two indexes and means a sub-row of row 0, while the default {1} is a
    // top-level row.
    auto first = styled(styles, nested, 0, IndexPath{0, 3});
    EXPECT_EQ(first->paddingHorizontalLeft(), 38);
    EXPECT_EQ(first->paddingHorizontalRight(), 8);
    // The sides are bits: 30 is 2 + 4 + 8 + 16. A later row has 20, which is 4 + 16; column 0 adds
    // 2 to make 22; and belonging to the first row adds the 8 for the top line.
    EXPECT_EQ(first->cellBorder(), 30u);  // all four sides: a sub-row of the first row has a top line
    EXPECT_EQ(styled(styles, data(1, "x"), 3, IndexPath{1})->cellBorder(), 20u);
    EXPECT_EQ(styled(styles, data(1, "x"), 0, IndexPath{1})->cellBorder(), 22u);

    auto strong = data(1, "x");
    strong->strongBottomBorder = true;
    auto cell = styled(styles, strong);
    // Only the bottom line takes the stronger colour; the top one stays at the usual grey.
    EXPECT_EQ(hex(cell->bottomBorderColor()), "#4d4d4d");
    EXPECT_EQ(hex(cell->topBorderColor()), "#292929");
}

TEST(GridCellStyleTest, SectionHeadersShowUpperCaseTextWithoutBorders) {
    grid_test::GridScope scope;
    G2GridCellStyleManager styles(std::make_shared<grid_test::TestGridStyle>());
    G2GridCellMarketData header({0, 0, 320, 26});
    styles.styleSectionHeader(header, *data(1, "Equities"));
    EXPECT_EQ(header.label()->text(), "EQUITIES");
    // The value for no borders is 1, not 0; none of the side bits 2, 4, 8 and 16 is set.
    EXPECT_EQ(header.cellBorder(), 1u);
    EXPECT_EQ(hex(header.backgroundColor()), "#2c2c2c");
    EXPECT_EQ(hex(header.cellTextColor()), hex(UIColorF2Theme::F2amber()));
}

TEST(GridCellStyleTest, OnlyTheExactHiLoClassIsStyledAndItsBarColourComesFromTheColourName) {
    grid_test::GridScope scope;
    G2GridCellStyleManager styles(std::make_shared<grid_test::TestGridStyle>());
    auto d = data(11, "HL");
    d->properties["color"] = G2GridCellProperty::withString("green");
    HiLoOfMyOwn own;
    styles.styleCell(own, *d, 1, IndexPath{0});
    // A subclass is left untouched, so the manager must compare the exact class; a dynamic cast
    // would accept this one as well.
    EXPECT_FALSE(own.backgroundColor());

    G2GridCellHiLo hiLo;
    // A colour of its own beforehand makes it visible whether styling leaves the bar alone or
    // overwrites it.
    hiLo.setLineColor(Color::hex(0x123456));
    hiLo.setupWithDataModel(std::shared_ptr<G2GridCellDataModel>(data(11, "HL")), 1, IndexPath{0});
    styles.styleCell(hiLo, *hiLo.dataModel(), 1, IndexPath{0});
    EXPECT_EQ(hex(hiLo.lineColor()), "#123456");  // no entry: the bar keeps its colour
    // The same cell is set up again with a model that has the "color" entry, as when a cell is
    // reused, and now the name decides.
    hiLo.setupWithDataModel(d, 1, IndexPath{0});
    styles.styleCell(hiLo, *d, 1, IndexPath{0});
    EXPECT_EQ(hex(hiLo.lineColor()), hex(UIColorF2Theme::F2green()));
    EXPECT_EQ(hex(hiLo.textLabel()->textColor()), "#ffffff");
    EXPECT_TRUE(hiLo.backgroundColor());
}

// At scale 1 a point is a pixel, so a line of width 1 centred at x 0.5 fills column 0, and one at
// y 9.5 fills row 9 of the 10. Centred on the edge itself, half of each line would be cut off.
TEST(GridCellStyleTest, TheBackgroundDrawsEachBorderInsideItsBounds) {
    grid_test::GridScope scope;
    auto background = G2GridCellBackground::create({0, 0, 20, 10});
    background->setBackgroundColor(Color::black());
    background->setCellBorder(G2GridCellBackground::kLeft | G2GridCellBackground::kBottom);
    background->setCellBorderWidth(1);
    background->setCellBorderColor(Color::hex(0x292929));
    // Applies to the left side only; the bottom line keeps the general border colour, as the
    // pixels show.
    background->setLeftBorderColorOverride(Color::hex(0xFF0000));
    auto image = platform::ui::ViewRenderer::snapshot(*background, 1);
    EXPECT_EQ(hex(image->pixel(0, 4)), "#ff0000");   // left line at x 0.5
    EXPECT_EQ(hex(image->pixel(10, 9)), "#292929");  // bottom line at max y − 0.5
    EXPECT_EQ(hex(image->pixel(10, 4)), "#000000");
    EXPECT_EQ(hex(image->pixel(19, 4)), "#000000");  // no right line
    background->setHighlighted(true);
    background->setNeedsDisplay();
    // While highlighted the left line is not drawn, and the black background shows through at the
    // pixel that was red.
    EXPECT_EQ(hex(platform::ui::ViewRenderer::snapshot(*background, 1)->pixel(0, 4)), "#000000");
}
