// Geometry and the plots, drawn into a recording renderer.
#include "src/chart/axes/PriceTag.h"
#include "src/chart/formatters/NumberFormatter.h"
#include "src/chart/legends/LegendCell.h"
#include "src/chart/plots/ChangeDisplayer.h"
#include "src/chart/plots/DiscretePlot.h"
#include "src/chart/plots/Line.h"
#include "src/chart/plots/RecommendationBlocks.h"
#include "src/chart/plots/Spread.h"
#include "tests/chart/ChartTestSupport.h"

namespace chart_test {
namespace {

using Kestrolan::Mobile::Util::DecimalNumberFormatter;

// Sets the area before the view and returns the same object, so a plot can be built and used in
// one expression. Both default to 0 to 99 inclusive, 100 units each way: ten values then get a
// step of 10, and a range of 0 to 100 gets one unit per value.
template <typename P>
std::shared_ptr<P> Placed(std::shared_ptr<P> plot, Rectangle area = {0, 0, 99, 99}, Rectangle view = {0, 0, 99, 99}) {
    plot->SetArea(area);
    plot->SetView(view);
    return plot;
}

// Edges are inclusive, so a size is the difference of the edges plus one, except that equal edges
// measure 0: 5 to 5 is 0 wide while 5 to 6 is 2.
TEST(ChartGeometry, RectanglesUniteAndMeasureInclusively) {
    // One NaN edge is enough to make a rectangle null.
    const Rectangle null(1, 2, kNaN, 4);
    EXPECT_TRUE(null.IsNull());
    // Null is neutral in a union on either side: starting from it gives the other rectangle, and
    // adding it later changes nothing.
    Rectangle a = null;
    a.Union(Rectangle(0, 0, 9, 9));
    EXPECT_EQ(a, Rectangle(0, 0, 9, 9));
    a.Union(null);
    EXPECT_EQ(a, Rectangle(0, 0, 9, 9));
    a.Union(Rectangle(5, -3, 20, 4));
    EXPECT_EQ(a, Rectangle(0, -3, 20, 9));
    EXPECT_EQ(Rectangle(5, 0, 5, 10).Width(), 0);
    EXPECT_EQ(Rectangle(5, 0, 5, 10).Height(), 11);
    EXPECT_EQ(Rectangle(5, 0, 6, 10).Width(), 2);
    // The renderer's own layer operations: no layers, and drawing one does nothing.
    RecordingRenderer r(true);
    // The qualified names switch off virtual dispatch, so these calls reach the base class even if
    // the recorder overrides them.
    EXPECT_EQ(r.Renderer::CreateLayer(1, 1), nullptr);
    EXPECT_EQ(r.Renderer::CreateLayer(0, 0, 1, 1), nullptr);
    r.Renderer::DrawLayer(std::make_shared<RecordingRenderer>());
    r.DrawRectangles({});
    EXPECT_TRUE(r.calls.empty());
}

TEST(ChartPlot, PositionsValuesAndVisibleRange) {
    auto line = Placed(std::make_shared<Line>(-1, Series({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 0, 100));
    EXPECT_EQ(line->GetStep(), 10);
    // y is the bottom edge less the value's share of the height, less 1. In a range of 0 to 100
    // the value 50 gives 99 - 50 - 1 = 48, and the top of the range lands at -2, just above the
    // view.
    EXPECT_EQ(line->GetY(0), 98);
    EXPECT_EQ(line->GetY(50), 48);
    EXPECT_EQ(line->GetY(100), -2);
    struct Select {
        float x;
        int index;
    };
    // The index is x divided by the step, cut to a whole number and held within the series: 54.9 /
    // 10 gives 5, -3 gives 0 and 1000 gives the last position, 9.
    for (const auto& c : {Select{54.9f, 5}, Select{-3, 0}, Select{1000, 9}}) EXPECT_EQ(line->SelectA({c.x, 0}), c.index);
    // An empty series has no position to hold the index to, so the selection is -1.
    EXPECT_EQ(Placed(std::make_shared<Line>(-1, Series({}), 0, 1))->SelectA({5, 5}), -1);
    // View (0, 0, 99, 99) over area (−50, 0, 149, 99), step 20: positions 2 to 7.
    line->SetArea(Rectangle(-50, 0, 149, 99));
    // Points partly in view count. The view's left edge lies 50 units into the area, and 50 / 20 =
    // 2.5 gives position 2; its right edge lies 149 units in, and 149 / 20 = 7.45 gives position
    // 7.
    EXPECT_EQ(line->FindFirstVisiblePointForArea(line->GetArea()), 2);
    EXPECT_EQ(line->FindLastVisiblePointForArea(line->GetArea()), 7);
    // Values unlike their positions, and the series' extremes out of view.
    auto ranged = Placed(std::make_shared<Line>(-1, Series({95, 4, 50, 20, 90, 40, 70, 60, 99, 1}), 0, 100));
    ranged->SetArea(Rectangle(-50, 0, 149, 99));
    // Positions 2 to 7 hold 50, 20, 90, 40, 70 and 60. Open and close are the ends of that run,
    // and the high and low must ignore 95, 4, 99 and 1 outside it.
    EXPECT_EQ(ranged->GetOpenForCurrentRange(), 50);
    EXPECT_EQ(ranged->GetHighForCurrentRange(), 90);
    EXPECT_EQ(ranged->GetLowForCurrentRange(), 20);
    EXPECT_EQ(ranged->GetCloseForCurrentRange(), 60);
    // When the area starts right of the view's left edge, or ends before its right edge, nothing
    // is cut off there and the search stops at the first or last position.
    EXPECT_EQ(line->FindFirstVisiblePointForArea(Rectangle(10, 0, 99, 99)), 0);
    EXPECT_EQ(line->FindLastVisiblePointForArea(Rectangle(0, 0, 49, 99)), 9);
    // Equal range ends give a flat line in the middle, not a division by zero.
    auto flat = Placed(std::make_shared<Line>(-1, Series({5, 5}), 5, 5));
    EXPECT_EQ(flat->GetY(5), 99 - 50 - 1);
    // Positions outside the series return the starting values of a search for extremes, so they
    // can't win a later comparison.
    EXPECT_EQ(flat->GetMaximumAtIndex(-1), -kMax);
    EXPECT_EQ(flat->GetMinimummAtIndex(2), kMax);
}

TEST(ChartPlot, ValidCloseAndEmptyRanges) {
    struct Case {
        std::shared_ptr<Timeseries> series;
        Rectangle area;
        double close;
    };
    // A zero as the last visible close counts as no close and gives kMax; the 6 before it isn't
    // used instead. A zero in the middle does no harm. In the third row the step is 50, so 99 / 50
    // = 1.98 makes position 1 the last visible one and its 6 the close.
    const Case cases[] = {{Series({5, 6, 0}), {0, 0, 99, 99}, kMax},
                          {Series({5, 0, 6}), {0, 0, 99, 99}, 6},
                          {Series({5, 6, 0}), {0, 0, 149, 99}, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(Placed(std::make_shared<Line>(-1, c.series, 0, 10), c.area)->GetValidCloseForCurrentRange(), c.close);
    // NaN values don't enter the extremes, so a series of nothing else leaves the starting values
    // in place and has no content area.
    auto nans = Placed(std::make_shared<Line>(-1, Series({kNaN, kNaN, kNaN, kNaN}), 0, 10), Rectangle(0, 0, 199, 99));
    EXPECT_EQ(nans->GetHighForCurrentRange(), -kMax);
    EXPECT_EQ(nans->GetLowForCurrentRange(), kMax);
    EXPECT_TRUE(nans->GetContentAreaForView().IsNull());
    // For an empty series the two queries report a missing value differently: the open is NaN, the
    // valid close is kMax.
    auto empty = Placed(std::make_shared<Line>(-1, Series({}), 0, 10));
    EXPECT_TRUE(std::isnan(empty->GetOpenForCurrentRange()));
    EXPECT_EQ(empty->GetValidCloseForCurrentRange(), kMax);
    RecordingRenderer r;
    empty->Render(r);
    EXPECT_TRUE(r.calls.empty());
}

TEST(ChartPlot, LinesBridgeGapsAndGradientsCloseTheirOutline) {
    RecordingRenderer r;
    // A point's x is the start of its step plus half a step plus 0.5, here 5.5, 15.5 and 25.5. The
    // NaN at 15.5 is left out and its neighbours are joined directly. In a range of 0 to 4 the
    // value 1 lands at 99 - 25 - 1 = 73.
    Placed(std::make_shared<Line>(-1, Series({1, kNaN, 3}), 0, 4, 2.0f), Rectangle(0, 0, 29, 99))->Render(r);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0], "DrawPath(2) 5.5,73 25.5,23");
    r.calls.clear();
    // Without a single number no path is drawn, not even an empty one.
    Placed(std::make_shared<Line>(-1, Series({kNaN, kNaN}), 0, 4))->Render(r);
    EXPECT_TRUE(r.calls.empty());
    // The outline starts on the bottom edge under position 0, although that value is NaN, and
    // returns to the bottom edge under the last position, so the closed shape has a flat base at
    // 99.
    auto gradient = Placed(std::make_shared<Gradient>(1, 2, Series({kNaN, 2, 4}), 0, 4), Rectangle(0, 0, 29, 99));
    gradient->Render(r);
    ASSERT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(r.calls[0], "CreateGradientFill 00000001 00000002 0 0 99 99");
    EXPECT_EQ(r.calls[1], "FillPathGradient 5.5,99 15.5,48 25.5,-2 25.5,99 Z");
    gradient->Render(r);
    EXPECT_EQ(r.Only("CreateGradientFill").size(), 1u) << "the fill is kept while the view height stays";
    // The view height falls from 100 to 51, so the kept fill no longer fits and a second one is
    // made. The calls aren't cleared in between, which is why 2 are counted in all.
    gradient->SetView(Rectangle(0, 0, 29, 50));
    gradient->Render(r);
    EXPECT_EQ(r.Only("CreateGradientFill").size(), 2u);
}

TEST(ChartPlot, CandlesBarsAndHistograms) {
    // Builds four one-value series in the order open, high, low, close, so a whole bar can be
    // written as four numbers.
    const auto one = [](double o, double h, double l, double c) {
        return std::array<std::shared_ptr<Timeseries>, 4>{Series({o}), Series({h}), Series({l}), Series({c})};
    };
    struct Case {
        float width;  // area width for one bar: the step
        std::array<double, 4> ohlc;
        std::vector<std::string> calls;
    };
    // With one unit per price, a price p is drawn at 98 - p. Wicks run from the high to the body's
    // top and from its bottom to the low. The body takes the middle half of the step, 2.5 to 7.5
    // of 10, but fills the whole step when that is 3; at 3.01 the quarters are back, 0.7525 to
    // 2.2575. Equal open and close take the rising colours 1, 3 and 4.
    const Case cases[] = {
        {10, {20, 80, 10, 60},
         {"DrawLine 00000003 5.5 18 5.5 38", "DrawLine 00000003 5.5 78 5.5 88",
          "FillRectangle 00000001 2.5 78 7.5 38", "DrawRectangle 00000004 2.5 78 7.5 38"}},
        {3, {60, 80, 10, 20},
         {"DrawLine 00000005 2 18 2 38", "DrawLine 00000005 2 78 2 88",
          "FillRectangle 00000002 0 38 3 78", "DrawRectangle 00000006 0 38 3 78"}},
        {3.01f, {50, 50, 50, 50},
         {"DrawLine 00000003 2.005 48 2.005 48", "DrawLine 00000003 2.005 48 2.005 48",
          "FillRectangle 00000001 0.7525 48 2.2575 48", "DrawRectangle 00000004 0.7525 48 2.2575 48"}},
    };
    for (const auto& c : cases) {
        auto s = one(c.ohlc[0], c.ohlc[1], c.ohlc[2], c.ohlc[3]);
        // The right edge is inclusive, so one less than the wanted width gives a step of c.width
        // for the single candle.
        auto candles = Placed(std::make_shared<Candles>(1, 3, 4, 2, 5, 6, s[0], s[1], s[2], s[3], 0, 100),
                              Rectangle(0, 0, c.width - 1, 99), Rectangle(0, 0, 99, 99));
        RecordingRenderer r;
        candles->Render(r);
        EXPECT_EQ(r.calls, c.calls) << "step " << c.width;
    }
    auto s = one(60, 80, 10, 20);
    // A bar is an open tick on the left, a stem from high to low and a close tick on the right.
    // The stem stands at 5, without the extra 0.5 of a candle's wick, and the close of 20 under
    // the open of 60 selects the second colour.
    auto bars = Placed(std::make_shared<Kestrolan::Mobile::UI::Bars>(1, 2, s[0], s[1], s[2], s[3], 0, 100), Rectangle(0, 0, 9, 99));
    RecordingRenderer r;
    bars->Render(r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"DrawLine 00000002 2.5 38 5 38", "DrawLine 00000002 5 18 5 88",
                                                  "DrawLine 00000002 5 78 7.5 78"}));
    r.calls.clear();
    // One missing price, here the high, drops the whole bar and not just the lines that need it.
    auto nanHigh = one(1, kNaN, 1, 1);
    Placed(std::make_shared<Kestrolan::Mobile::UI::Bars>(1, 2, nanHigh[0], nanHigh[1], nanHigh[2], nanHigh[3], 0, 100))->Render(r);
    EXPECT_TRUE(r.calls.empty());
    auto fifty = std::make_shared<Timeseries>();
    for (int i = 0; i < 50; ++i) fifty->Add(i);
    // Fifty bars ask for three units each.
    EXPECT_EQ(Kestrolan::Mobile::UI::Bars(1, 2, fifty, fifty, fifty, fifty, 0, 1).GetPreferredWidth(), 150);
    auto volumes = Series({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    auto histogram = Placed(std::make_shared<Histogram>(7, volumes, 0, 10));
    histogram->Render(r);
    // Bars stand on the area's bottom edge, 99, not on the y of the value zero, which would be 98.
    EXPECT_EQ(r.calls.front(), "FillRectangle 00000007 2.5 88 7.5 99");
    EXPECT_EQ(r.calls.back(), "FillRectangle 00000007 92.5 -2 97.5 99");
    // The minimum reported is the bar's base, zero, not the 5 stored at position 4.
    EXPECT_EQ(histogram->GetMinimummAtIndex(4), 0);
    auto hilite = Placed(std::make_shared<HistogramHilite>(8, volumes, 0, 10));
    // x 35 with a step of 10 selects position 3. Its value 4 puts the top at 99 - 40 - 1 = 58, and
    // only this bar is drawn.
    hilite->SelectA({35, 0});
    r.calls.clear();
    hilite->Render(r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"FillRectangle 00000008 32.5 58 37.5 99"}));
    // Bars grow from the level 0, at y 48 in a range of -4 to 4. The value -2 reaches down to 73
    // in the second colour, 2 reaches up to 23 in the first, and a value equal to the level draws
    // nothing.
    auto updown = Placed(std::make_shared<UpDownHistogram>(1, 2, Series({0, -2, 2}), 0, -4, 4), Rectangle(0, 0, 29, 99));
    r.calls.clear();
    updown->Render(r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"FillRectangle 00000002 12.5 48 17.5 73",
                                                  "FillRectangle 00000001 22.5 48 27.5 23"}));
}

TEST(ChartPlot, SelectionMarksTagsAndLegendSwatch) {
    auto closes = Series({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    RecordingRenderer r;
    // The renderer gets a circle as its bounding box: the point at 5.5,88 with radius 2 becomes
    // 3.5 86 to 7.5 90.
    auto same = Placed(std::make_shared<SelectionDot>(3, 2.0f, closes, 0, 10));
    same->SelectA({5, 0});
    same->Render(r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"FillCircle 00000003 3.5 86 7.5 90"}));
    // A second colour adds an outline over the filled dot; the constructor with one colour draws
    // the fill alone.
    auto two = Placed(std::make_shared<SelectionDot>(3, 4, 2.0f, closes, 0, 10));
    two->SelectA({5, 0});
    r.calls.clear();
    two->Render(r);
    EXPECT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(r.calls[1], "DrawCircle 00000004 3.5 86 7.5 90");

    // A font whose point is narrower than its digits: a width estimated in digit widths is not the
    // width of the text measured.
    struct NarrowPointFont : FixedFontMetrics {
        float GetAdvance(char c) override { return c == '.' ? 2 : 6; }
        // Sums the single advances, so 10.00 measures 4 * 6 + 2 = 26 here against 30 in digit
        // widths.
        float GetAdvance(const std::string& text) override {
            float width = 0;
            for (char c : text) width += GetAdvance(c);
            return width;
        }
    };
    auto font = Font();
    auto formatter = std::make_shared<DecimalNumberFormatter>(2, 4);
    auto line = Placed(std::make_shared<Line>(-1, closes, 0, 10));
    for (auto o : {Axis::Right, Axis::Left}) {
        // The colour passed has a zero alpha, yet the fill expected is ff123456: the tag is
        // painted opaque. Its tip is 6 units long and its body reaches 5.5 units above and below
        // the price's y.
        PriceTag tag(o, std::make_shared<NarrowPointFont>(), 0x00123456, 0, 10, line, formatter);
        tag.SetArea(Rectangle(100, 0, 139, 99));
        tag.SetView(Rectangle(100, 0, 139, 99));
        r.calls.clear();
        tag.Render(r);
        ASSERT_EQ(r.calls.size(), 3u);
        // Right shows the last close (10 → y −1) pointing left; Left the first open (1 → y 89).
        EXPECT_EQ(r.calls[0], o == Axis::Right ? "FillPath ff123456 100,-1 106,4.5 139,4.5 139,-6.5 106,-6.5 Z"
                                               : "FillPath ff123456 139,89 133,94.5 100,94.5 100,83.5 133,83.5 Z");
        EXPECT_EQ(r.calls[2], o == Axis::Right ? "DrawString '10.00' 106 6" : "DrawString '1.00' 106 96");
        EXPECT_EQ(tag.GetPreferredWidth(), 2 * 6 + 5 * 6) << "the longest text, 10.00, in digit widths (measured: 38)";
    }
    // With no value to show, the preferred width is -1 and not the width of an empty tag.
    PriceTag emptyTag(Axis::Right, font, 1, 0, 1, Placed(std::make_shared<Line>(-1, Series({}), 0, 1)), formatter);
    EXPECT_EQ(emptyTag.GetPreferredWidth(), -1);

    // The cell shows the name and the last value, 10, after a swatch 6 units square set 6 units in
    // from the left. The text starts another 6 units on, at 18.
    LegendCell cell("Close", font, closes, formatter, 9, false);
    cell.SetView(Rectangle(0, 0, 99, 20));
    r.calls.clear();
    cell.Render(r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"FillRectangle 00000009 6 9 12 15", "DrawString 'Close 10.00' 18 20"}));
}

TEST(ChartPlot, ChangeBubbleNamesTheMoveAndStaysInView) {
    auto font = Font();
    auto formatter = std::make_shared<DecimalNumberFormatter>(0, 2);
    auto prices = Series({100, 100, 100, 100, 100, 100, 100, 100, 100, 110});
    struct Case {
        int a, b;
        Rectangle area;
        const char* bubbleStart;  // the bubble's first two points
        const char* mark;
    };
    // The tip sits at the position halfway between the two, rounded down, and at the mean of their
    // y values: 4 and 9 give 6, so x is 650.5, and 248 and -2 give 123. The first two rows swap
    // the ends and must draw the same, since the move runs from the earlier position to the later.
    // An unchanged price gets a blue mark, a rise a green one.
    const Case cases[] = {
        {9, 4, {0, 0, 999, 499}, "FillPath ffffffff 650.5,123 636.5,109 538.5,109", "FillPath ff30c030"},
        {4, 9, {0, 0, 999, 499}, "FillPath ffffffff 650.5,123 636.5,109 538.5,109", "FillPath ff30c030"},
        // Near the left edge the bubble opens to the right, near the top below its tip.
        {0, 1, {0, 0, 99, 99}, "FillPath ffffffff 5.5,48 19.5,34", "FillPath ff0000ff"},
        {8, 9, {0, 0, 999, 99}, "FillPath ffffffff 850.5,23 836.5,37", "FillPath ff30c030"},
    };
    for (const auto& c : cases) {
        auto display = std::make_shared<ChangeDisplayer>(0xFF000000, prices, 90, 110, font, formatter, nullptr);
        display->SetArea(c.area);
        display->SetView(c.area);
        const float step = c.area.Width() / 10;
        // The extra 1 moves x off the boundary between two steps, so the division can't round into
        // the neighbouring position.
        display->SelectA({c.a * step + 1, 0});
        display->SelectB({c.b * step + 1, 0});
        RecordingRenderer r;
        display->Render(r);
        const auto fills = r.Only("FillPath");
        ASSERT_GE(fills.size(), 2u);
        bool bubble = false;
        // Arrowheads may come before the bubble, so it is looked for among all the fills, while
        // the mark must be the last.
        for (const auto& f : fills) bubble = bubble || f.rfind(c.bubbleStart, 0) == 0;
        EXPECT_TRUE(bubble) << c.a << "," << c.b << " " << ::testing::PrintToString(fills);
        EXPECT_EQ(fills.back().rfind(c.mark, 0), 0u) << fills.back();
        const auto texts = r.Only("DrawString");
        ASSERT_EQ(texts.size(), 4u) << "two lines of two texts without times";
        EXPECT_EQ(texts[0].rfind("DrawString ' Net Change: '", 0), 0u);
    }
}

TEST(ChartPlot, ChangeBubbleFiguresMarksAndArrowheads) {
    // One point of the area per unit of value: a move of more than 22 units gets arrowheads.
    auto font = Font();
    auto formatter = std::make_shared<DecimalNumberFormatter>(0, 2);
    // One time per price, in seconds, a day of 86400 apart.
    auto times = Series({1.6e9, 1.6e9 + 86400, 1.6e9 + 2 * 86400});
    struct Case {
        const char* what;
        std::shared_ptr<Timeseries> prices;
        bool withTimes;
        std::size_t fills;  // arrowheads, the bubble and the mark
        const char* mark;
        std::vector<std::string> figures;  // after the date line, if any
        float bubbleHeight;
    };
    // The second figure is the percentage: -11 of 110 is -10, and 30 of 100 is 30. A third text
    // line adds 56 - 42 = 14 units, so two lines take 28 and the tip the other 14.
    const Case cases[] = {
        {"a fall of 11: red, no arrowheads", Series({110, 110, 99}), false, 2, "FillPath ffff0000", {"-11 ", "-10 "}, 42},
        {"a rise of 30: green with arrowheads", Series({100, 100, 130}), false, 4, "FillPath ff30c030", {"30 ", "30 "}, 42},
        {"with times: the dates on a third line", Series({100, 100, 130}), true, 4, "FillPath ff30c030", {"30 ", "30 "}, 56},
    };
    for (const auto& c : cases) {
        auto display = std::make_shared<ChangeDisplayer>(0xFF000000, c.prices, 0, 299, font, formatter,
                                                         c.withTimes ? times : nullptr);
        display->SetArea(Rectangle(0, 0, 299, 299));
        display->SetView(Rectangle(0, 0, 299, 299));
        // The step is 100, so x 1 is position 0 and x 298 is position 2, and the move spans all
        // three prices.
        display->SelectA({1, 0});
        display->SelectB({298, 0});
        RecordingRenderer r;
        display->Render(r);
        const auto fills = r.Only("FillPath");
        ASSERT_EQ(fills.size(), c.fills) << c.what << " " << ::testing::PrintToString(fills);
        EXPECT_EQ(fills.back().rfind(c.mark, 0), 0u) << c.what << " " << fills.back();
        // The bubble: its outline spans its text lines and the tip.
        float top = kMax, bottom = -kMax;
        // Counting from the end finds the bubble with or without arrowheads, as the mark alone
        // follows it. The substring drops the call's name and colour and leaves x,y pairs split by
        // spaces.
        std::istringstream points(fills[fills.size() - 2].substr(std::string("FillPath ffffffff ").size()));
        for (std::string xy; points >> xy;)
            if (xy != "Z") {
                const float y = std::stof(xy.substr(xy.find(',') + 1));
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        EXPECT_FLOAT_EQ(bottom - top, c.bubbleHeight) << c.what;
        std::vector<std::string> figures;
        const auto texts = r.Only("DrawString");
        ASSERT_EQ(texts.size(), c.withTimes ? 5u : 4u) << c.what;
        // Labels and figures alternate, after one date text when there are times, so the figures
        // stand at 1 and 3 or at 2 and 4. The 12 characters skipped are the call's name, a space
        // and the opening quote.
        for (std::size_t i = c.withTimes ? 2 : 1; i < texts.size(); i += 2)
            figures.push_back(texts[i].substr(12, texts[i].find('\'', 12) - 12));
        EXPECT_EQ(figures, c.figures) << c.what;
    }
}

TEST(ChartPlot, SpreadSplitsAtCrossingsAndBlocksStack) {
    // First series above at 0..3, below at 4..5: two outlines, split where the segments meet.
    auto first = Series({4, 4, 4, 4, 0, 0});
    auto second = Series({2, 2, 2, 2, 2, 2});
    auto spread = Placed(std::make_shared<Spread>(0x11000001, 0x22000002, first, second, 0, 4), Rectangle(0, 0, 59, 99));
    RecordingRenderer r;
    spread->Render(r);
    const auto fills = r.Only("FillPath");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].substr(0, 18), "FillPath 11000001 ");
    EXPECT_EQ(fills[1].substr(0, 18), "FillPath 22000002 ");
    // The segments meet halfway between x 35.5 and 45.5, at 40.5,48. That point ends the way out
    // along the first series and starts the way back along the second, so it appears twice. The
    // way back uses x values without the extra 0.5.
    EXPECT_NE(fills[0].find("35.5,-2 40.5,48 40.5,48 35,48 25,48 15,48 5,48"), std::string::npos) << fills[0];
    // Equal middle values start no new segment: one path, filled by the order at the last point.
    r.calls.clear();
    // The first series starts above but ends at -1, below the second, so the whole path takes the
    // second colour.
    Placed(std::make_shared<Spread>(0x11000001, 0x22000002, Series({1, 0, -1}), Series({0, 0, 0}), -1, 1))->Render(r);
    ASSERT_EQ(r.Only("FillPath").size(), 1u);
    EXPECT_EQ(r.Only("FillPath")[0].substr(0, 18), "FillPath 22000002 ");
    // A clear side is still set and filled, so a closing segment that ends on equal values takes the
    // clear colour, not one left by an earlier drawing.
    r.calls.clear();
    r.SetFillColour(static_cast<int>(0xff123456u));
    // The first part lies below and the second ends on equal values. Equality goes with the second
    // colour, here 0, so both fills are clear.
    Placed(std::make_shared<Spread>(0x11000001, 0, Series({-1, 1, 0}), Series({0, 0, 0}), -1, 1))->Render(r);
    const auto clear = r.Only("FillPath");
    ASSERT_EQ(clear.size(), 2u);
    EXPECT_EQ(clear[0].substr(0, 18), "FillPath 00000000 ");
    EXPECT_EQ(clear[1].substr(0, 18), "FillPath 00000000 ");
    r.calls.clear();
    // A single value makes no segment, so there is nothing to fill.
    Placed(std::make_shared<Spread>(1, 2, Series({1}), Series({0}), -1, 1))->Render(r);
    EXPECT_TRUE(r.calls.empty());

    // The values add up to 10 and each block's height is its share of the whole. The first series,
    // 5, takes the lower half in green, the third, 3, the middle in yellow, and the second, 2, the
    // top in red. Neighbours overlap by one unit, 21 against 20 and 51 against 50, and the width
    // is three quarters of 400.
    auto blocks = std::make_shared<RecommendationBlocks>(Series({5}), Series({2}), Series({3}), 0, 100);
    blocks->SetArea(Rectangle(0, 0, 399, 100));
    blocks->SetView(Rectangle(0, 0, 399, 100));
    r.calls.clear();
    blocks->Render(r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"FillRectangle ffcd2323 0 21 300 0", "FillRectangle ffcdb92d 0 51 300 20",
                                                  "FillRectangle ff69a423 0 100 300 50"}));
}

}  // namespace
}  // namespace chart_test
