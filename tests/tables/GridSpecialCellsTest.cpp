/*
 * Checks the grid's less common cells one at a time, without a running grid. Cell data is built by
 * hand, given to a cell through its setup call, and the cell is then laid out, so that frames,
 * levels and colors can be read back. Views that draw themselves are rendered to an image and
 * probed at single pixels. Tests that create views first open a GridScope, which supplies the
 * screen harness and the current theme.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/ViewRenderer.h"
#include "src/tables/G2Grid/Cells/G2GridCellDotPlot.h"
#include "src/tables/G2Grid/Cells/G2GridCellHeader.h"
#include "src/tables/G2Grid/Cells/G2GridCellHiLo.h"
#include "src/tables/G2Grid/Cells/G2GridCellImage.h"
#include "src/tables/G2Grid/Cells/G2GridCellNewsHeat.h"
#include "src/tables/G2Grid/Cells/G2GridDotView.h"
#include "src/tables/G2Grid/Cells/G2GridUI.h"
#include "src/tables/G2Grid/Cells/G2QuoteLineNewsHeatView.h"
#include "src/tables/G2Grid/G2GridCellDataModel.h"
#include "src/tables/G2Grid/G2GridCellProperty.h"
#include "src/tables/G2Grid/G2GridNotFound.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/tables/GridTestSupport.h"

using grid_test::data;
using platform::ui::Color;
using platform::ui::IndexPath;
using platform::ui::Rect;

namespace {

// Colors less than half opaque all read as "clear", so one string comparison covers both what was
// painted and what was left empty.
std::string shownHex(const Color& color) { return color.alpha < 0.5 ? "clear" : UIColorF2Theme::hexString(color); }

// The text "x" is only a filler; the values go into `properties`, where the dot plot and hi-lo
// cells look for their numbers.
std::shared_ptr<G2GridCellDataModel> numbers(int type, std::map<std::string, double> values) {
    auto d = data(type, "x");
    for (const auto& [key, value] : values) d->properties[key] = G2GridCellProperty::withNumber(value);
    return d;
}

// The name of the first cell class that takes the data.
std::string cellClassFor(const G2GridCellDataModel& d) {
    // Classes are tried in the list's order and the first that accepts wins, so a broad class
    // placed ahead of a narrow one would change the result.
    for (const auto& cellClass : G2GridCell::availableCellClasses()) {
        if (cellClass.cellCanHandleDataModel(d)) return cellClass.identifier;
    }
    return "none";
}

}  // namespace

TEST(GridSpecialCellsTest, DataPicksItsCellClassAndPicture) {
    // Type 9 is shared by three classes, and the text decides between them; types 10 and 11 are
    // recognised here even with an empty text.
    EXPECT_EQ(cellClassFor(*data(9, "NEWS_HEAT_3")), "G2GridCellNewsHeat");
    EXPECT_EQ(cellClassFor(*data(9, "CMI_3")), "G2GridCellImage");
    EXPECT_EQ(cellClassFor(*data(9, "BUY")), "G2GridCellMarketData");
    EXPECT_EQ(cellClassFor(*data(10, "")), "G2GridCellDotPlot");
    EXPECT_EQ(cellClassFor(*data(11, "")), "G2GridCellHiLo");
    EXPECT_EQ(G2GridCellImage::imageNameForText("CMI_3"), "CMI_icon_3.png");
    EXPECT_EQ(G2GridCellImage::imageNameForText("CMI_5"), "CMI_icon_full.png");
    EXPECT_EQ(G2GridCellImage::imageNameForText("CMI_7"), "CMI_icon_empty.png");
    EXPECT_EQ(G2GridUI::textForHeader("  last price \n"), "LAST PRICE");
}

TEST(GridSpecialCellsTest, HiLoBarsGrowFromTheLeftOrHangFromTheRight) {
    grid_test::GridScope scope;
    struct Case {
        // The bar's length is |pc| of the 98 inner points: 0.5 gives 49. A positive bar starts at
        // the border, x 1; a negative one ends at 99, so it starts at 99 - 49 = 50. Zero takes the
        // right-hand side with no width. The 3-point bar ends at y 33, just above the bottom
        // border.
        double min, max, value;
        double pc;
        Rect bar;
    };
    // A 100 × 34 cell with a 1-point border: 98 points inside.
    const Case cases[] = {
        {10, 20, -5, 0.5, {1, 30, 49, 3}},
        {20, 10, 5, -0.5, {50, 30, 49, 3}},
        {10, 10, 7, 0, {99, 30, 0, 3}},
    };
    for (const auto& c : cases) {
        auto cell = std::make_shared<G2GridCellHiLo>(Rect{0, 0, 100, 34});
        cell->setupWithDataModel(numbers(11, {{"min", c.min}, {"max", c.max}, {"value", c.value}}), 1, IndexPath{0});
        // Bar frames are read only after a layout pass, because setup alone is not relied on to
        // place the bar.
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->pcValue(), c.pc);
        EXPECT_EQ(cell->barView()->frame(), c.bar) << c.min << " " << c.max;
        // Equal ends still count as data: the bar has zero width but is not hidden, unlike after
        // reuse.
        EXPECT_FALSE(cell->barView()->isHidden());
        cell->prepareForReuse();
        // Laying out again proves that a reused cell without new data does not bring its old bar
        // back.
        cell->layoutIfNeeded();
        EXPECT_TRUE(cell->barView()->isHidden());
    }
}

TEST(GridSpecialCellsTest, NewsHeatKeysOnFourAndFiveBarScales) {
    grid_test::GridScope scope;
    struct Case {
        std::uint32_t maxBars;
        std::string text;
        std::uint32_t level;
    };
    // On the five-step scale keys 1 and 2 share level 1, and the keys tested above them move down
    // one: 3 becomes 2 and 5 becomes 4. With `maxBars` 0 the key is the level itself, so 3 stays
    // 3, while 5 is beyond the bars and gives kG2GridNotFound.
    const Case cases[] = {
        {5, "NEWS_HEAT_0", 0}, {5, "NEWS_HEAT_1", 1}, {5, "NEWS_HEAT_2", 1}, {5, "NEWS_HEAT_3", 2},
        {5, "NEWS_HEAT_5", 4}, {0, "NEWS_HEAT_3", 3}, {0, "NEWS_HEAT_5", kG2GridNotFound},
    };
    for (const auto& c : cases) {
        auto d = data(9, c.text);
        // The scale travels with the data, so it has to be set before the cell reads the key in
        // setup.
        d->maxBars = c.maxBars;
        G2GridCellNewsHeat cell({0, 0, 60, 34});
        cell.setupWithDataModel(d, 0, IndexPath{0});
        EXPECT_EQ(cell.level(), c.level) << c.text << " of " << c.maxBars;
    }
}

TEST(GridSpecialCellsTest, TheNewsHeatViewLightsTheFirstLevelBars) {
    grid_test::GridScope scope;
    auto view = G2QuoteLineNewsHeatView::create({0, 0, 26, 5});
    // The view asks for its own fixed size, however much room it is offered.
    EXPECT_EQ(view->sizeThatFits({100, 100}), (platform::ui::Size{26, 5}));
    view->setMarkerColor(Color::hex(0x644210));
    view->setHighlightedMarkerColor(Color::hex(0xFF9F0F));
    view->setLevelKey(std::string("3"));
    // At scale 1 a pixel equals a point. The probes fit four 5-point bars with 2-point gaps, 4 × 5
    // + 3 × 2 = 26, which puts bar 2 at x 14 to 19.
    auto image = platform::ui::ViewRenderer::snapshot(*view, 1);
    EXPECT_EQ(shownHex(image->pixel(2, 2)), "#ff9f0f");   // bar 0
    EXPECT_EQ(shownHex(image->pixel(16, 2)), "#ff9f0f");  // bar 2
    EXPECT_EQ(shownHex(image->pixel(23, 2)), "#644210");  // bar 3
    EXPECT_EQ(shownHex(image->pixel(5, 2)), "clear");     // a gap
    // A key outside the scale leaves no level, and then even the unlit bars are not drawn.
    view->setLevelKey(std::string("7"));
    EXPECT_EQ(view->level(), kG2GridNotFound);
    EXPECT_EQ(shownHex(platform::ui::ViewRenderer::snapshot(*view, 1)->pixel(2, 2)), "clear");
    // Level and key are kept in step in both directions: setting the number rewrites the key as
    // text.
    view->setLevel(2);
    EXPECT_EQ(view->levelKey(), std::optional<std::string>("2"));
}

TEST(GridSpecialCellsTest, DotPlotMarkersSitOnTheirTrack) {
    grid_test::GridScope scope;
    auto cell = std::make_shared<G2GridCellDotPlot>(Rect{0, 0, 100, 34});
    // The track runs from x 5 to 95. Point 12.5 lies (12.5 - 10) / (20 - 10) = 0.25 along it, at 5
    // + 0.25 × 90 = 27.5; point 25 would lie at 1.5 and is held at the end.
    auto d = numbers(10, {{"minimum", 10}, {"maximum", 20}});
    d->properties["points"] = G2GridCellProperty::withArray({G2GridCellProperty::withNumber(12.5), G2GridCellProperty::withNumber(25)});
    cell->setupWithDataModel(d, 1, IndexPath{0});
    cell->layoutIfNeeded();
    EXPECT_FLOAT_EQ(cell->plot1Value(), 0.25f);
    EXPECT_EQ(cell->trackView()->frame(), Rect(5, 16.5, 90, 1));
    EXPECT_EQ(cell->dot1View()->frame().midX(), 5 + 22.5);
    EXPECT_EQ(cell->dot2View()->frame().midX(), 95);  // clamped to the right end
    cell->setPlot1Value(0.5f);
    cell->layoutIfNeeded();
    // The middle of the track is x 50, and an 8-point marker centered there starts at 46.
    EXPECT_EQ(cell->dot1View()->frame().x(), 46);

    cell->setHighlighted(true);
    EXPECT_EQ(shownHex(*cell->trackView()->backgroundColor()), "#000000");
    cell->setHighlighted(false);
    EXPECT_EQ(shownHex(*cell->trackView()->backgroundColor()), "#cccccc");

    // An empty range, or a single point, leaves a reused cell's hidden markers alone.
    cell->prepareForReuse();
    auto flat = numbers(10, {{"minimum", 10}, {"maximum", 10}});
    // The points are the same as before, so the empty range alone is what keeps the markers from
    // being placed.
    flat->properties["points"] = d->properties["points"];
    cell->setupWithDataModel(flat, 1, IndexPath{0});
    auto single = numbers(10, {{"minimum", 0}, {"maximum", 10}});
    single->properties["points"] = G2GridCellProperty::withArray({G2GridCellProperty::withNumber(5)});
    cell->setupWithDataModel(single, 1, IndexPath{0});
    cell->layoutIfNeeded();
    // NaN marks a plot value that is not set; it compares unequal to itself, hence isnan rather
    // than EXPECT_EQ.
    EXPECT_TRUE(std::isnan(cell->plot1Value()));
    EXPECT_TRUE(cell->dot1View()->isHidden());
}

TEST(GridSpecialCellsTest, DotsAreCirclesOrDiamonds) {
    grid_test::GridScope scope;
    auto dot = G2GridDotView::create({0, 0, 8, 8});
    // Without a clear background the corners outside the shape would be painted and the probes
    // could not tell the shapes apart.
    dot->setBackgroundColor(Color::clear());
    dot->setDotColor(Color::hex(0xFF0000));
    // Pixel (1, 1) has its center 2.5 points from the middle on both axes. That is about 3.5 away,
    // inside a circle of radius 4, but 2.5 + 2.5 = 5 puts it outside a diamond of half-width 4.
    EXPECT_EQ(shownHex(platform::ui::ViewRenderer::snapshot(*dot, 1)->pixel(1, 1)), "#ff0000");
    dot->setShape(2);
    auto diamond = platform::ui::ViewRenderer::snapshot(*dot, 1);
    EXPECT_EQ(shownHex(diamond->pixel(1, 1)), "clear");
    EXPECT_EQ(shownHex(diamond->pixel(4, 4)), "#ff0000");
}

TEST(GridSpecialCellsTest, HeaderCellsKeepTheirTextBetweenPaddingsAndMaskWithTheirShape) {
    grid_test::GridScope scope;
    auto header = std::make_shared<G2GridCellHeader>(Rect{0, 0, 120, 34});
    header->setupCellWithDataModel(data(12, " chg % "));
    header->setPaddingHorizontalLeft(8);
    header->setPaddingHorizontalRight(8);
    header->imageView()->setImage(platform::ui::Image::create(64, 20, 2));  // 32 points wide
    header->layoutIfNeeded();
    EXPECT_EQ(header->textLabel()->text(), "CHG %");
    // The image view is limited to 20 points at the right edge, though the image is wider. The
    // label ignores it and keeps 120 - 8 - 8 = 104 points.
    EXPECT_EQ(header->imageView()->frame(), Rect(100, 0, 20, 34));
    EXPECT_EQ(header->textLabel()->frame(), Rect(8, 0, 104, 34));
    EXPECT_EQ(header->borderView()->frame().maxX(), 120);

    auto shape = platform::ui::ShapeLayer::create();
    header->setCorner(G2GridCellHeader::kTopLeft | G2GridCellHeader::kTopRight);
    header->setRadii({6, 6});
    header->setShapeLayer(shape);
    // The mask is expected after layout, since its path depends on the cell's bounds as well as on
    // the corners and radii.
    header->layoutIfNeeded();
    EXPECT_EQ(header->layer()->mask(), shape);
    EXPECT_EQ(shape->fillRule(), platform::ui::FillRule::EvenOdd);
    ASSERT_TRUE(shape->path());
    EXPECT_FALSE(shape->path()->contains({0.5, 0.5}, platform::ui::FillRule::EvenOdd));  // a rounded corner
    EXPECT_TRUE(shape->path()->contains({0.5, 33.5}, platform::ui::FillRule::EvenOdd));  // a square one
    // Reuse has to drop the mask too, or the next header would inherit rounded corners.
    header->prepareForReuse();
    EXPECT_FALSE(header->layer()->mask());
    EXPECT_EQ(header->textLabel()->text(), "");
}

TEST(GridSpecialCellsTest, AShapeLayerMasksWhatItDoesNotFill) {
    grid_test::GridScope scope;
    auto view = platform::ui::View::create({0, 0, 20, 20});
    view->setBackgroundColor(Color::hex(0x00FF00));
    auto shape = platform::ui::ShapeLayer::create();
    shape->setFrame({0, 0, 20, 20});
    platform::ui::Path ring = platform::ui::Path::rect({0, 0, 20, 20});
    // A point in the inner square is enclosed twice, an even count, so it stays unfilled and the
    // mask hides the view there; the band around it is enclosed once and shows.
    ring.addRect({5, 5, 10, 10});
    shape->setPath(ring);
    shape->setFillRule(platform::ui::FillRule::EvenOdd);
    view->layer()->setMask(shape);
    auto image = platform::ui::ViewRenderer::snapshot(*view, 1);
    EXPECT_EQ(shownHex(image->pixel(2, 2)), "#00ff00");
    EXPECT_EQ(shownHex(image->pixel(10, 10)), "clear");  // the even-odd hole
}
