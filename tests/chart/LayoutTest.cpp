// Charts, multi-charts and their layout: the single-chart rule, stacking by weight, pan, zoom,
// height fit, tracking and the layer cache.
#include <algorithm>

#include "src/chart/axes/Axis.h"
#include "src/chart/charts/Axes.h"
#include "src/chart/charts/LayoutManager.h"
#include "src/chart/charts/MultiChart.h"
#include "src/chart/charts/Plots.h"
#include "src/chart/legends/LegendAxis.h"
#include "src/chart/plots/Line.h"
#include "tests/chart/ChartTestSupport.h"

namespace chart_test {
namespace {

// A widget with nothing to draw, to watch the layout rules.
class Box : public Widget {
public:
    void Render(Renderer&) override {}
};

// Edges are inclusive, so 0 to 99 is 100 points. In the last case the area is 200 wide over a view
// of 100; the view doubles, so the area becomes 400 wide about the same middle, -0.5, which gives
// -200 to 199. Vertically the middle 49.5 stays and gives -150 to 249.
TEST(ChartLayout, SingleChartRuleKeepsZoomAndPan) {
    struct Case {
        const char* what;
        Rectangle oldView, area, newView, expected;
    };
    const Case cases[] = {
        {"not zoomed follows the view", {0, 0, 99, 99}, {0, 0, 99, 99}, {0, 0, 199, 49}, {0, 0, 199, 49}},
        {"only the height changes: horizontal zoom stays", {0, 0, 99, 99}, {-100, 0, 99, 99}, {0, 0, 99, 199},
         {-100, 0, 99, 199}},
        {"only the width changes: vertical zoom stays", {0, 0, 99, 99}, {0, -50, 99, 149}, {0, 0, 199, 99},
         {0, -50, 199, 149}},
        {"both zoomed: scaled about its centre", {0, 0, 99, 99}, {-100, -50, 99, 149}, {0, 0, 199, 199},
         {-200, -150, 199, 249}},
    };
    for (const auto& c : cases) {
        Box box;
        // View and area are both set first, because the rule compares the old two to tell whether
        // the widget was zoomed.
        box.SetView(c.oldView);
        box.SetArea(c.area);
        SingleChartLayoutManager::LayoutWidget(box, c.newView);
        EXPECT_EQ(box.GetView(), c.newView) << c.what;
        EXPECT_EQ(box.GetArea(), c.expected) << c.what << ": " << RecordingRenderer::R(box.GetArea());
    }
}

// The line and the dot share one series and one value range, so the selected point lies on the
// line. Later tests find the plot by the name "LINE".
std::shared_ptr<Chart> LineChart(std::shared_ptr<Timeseries> values, double lo, double hi) {
    auto chart = std::make_shared<Chart>();
    chart->AddPlot("LINE", std::make_shared<Line>(-1, values, lo, hi));
    chart->AddSelection("DOT", std::make_shared<SelectionDot>(-1, 1.0f, values, lo, hi));
    return chart;
}

TEST(ChartLayout, ANewChartHasPaddingAndFourGroups) {
    Chart chart;
    for (auto o : {Axis::Left, Axis::Right, Axis::Top, Axis::Bottom})
        EXPECT_EQ(chart.GetAxes(o).GetAxes().size(), 1u);
    // The legend has no setter of its own here: it is null until a LegendAxis is added like any
    // other axis.
    EXPECT_EQ(chart.GetLegend(), nullptr);
    chart.AddAxis(std::make_shared<LegendAxis>(Font(), 1));
    EXPECT_NE(chart.GetLegend(), nullptr);
    Box widget;
    EXPECT_EQ(widget.GetArea(), Rectangle::EMPTY);
    EXPECT_EQ(widget.GetView(), Rectangle::EMPTY);
    EXPECT_EQ(widget.GetPreferredWidth(), -1) << "no preference";
    EXPECT_EQ(widget.GetPreferredHeight(), -1);
    EXPECT_EQ(widget.GetPreferredWidthForHeight(99), -1);
    EXPECT_EQ(widget.GetPreferredHeightForWidth(99), -1);
    EXPECT_FALSE(chart.IsAnimating());
    Axes group;
    group.Add(std::make_shared<PaddingAxis>(Axis::Left, 1));
    auto wide = std::make_shared<PaddingAxis>(Axis::Left, 40);
    group.Add(wide);
    // The widest axis decides: 40, not the sum 41.
    EXPECT_EQ(group.GetPreferredWidth(), 40) << "axes of one side overlap";
    Plots plots;
    plots.Add("A", std::make_shared<Line>(1, Series({1}), 0, 1));
    // A second plot under the same name does not replace the first. Remove below takes out the one
    // added first, colour 1, and Get still finds the other.
    plots.Add("A", std::make_shared<Line>(2, Series({1}), 0, 1));
    plots.Add("B", std::make_shared<Line>(3, Series({1}), 0, 1), 0);
    EXPECT_EQ(plots.GetEntries().front().first, "B") << "the integer form draws first";
    auto removed = std::dynamic_pointer_cast<Line>(plots.Remove("A"));
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->GetColour(), 1);
    EXPECT_NE(plots.Get("A"), nullptr);
}

TEST(ChartLayout, ASideAxisGetsTheWidthOfTheLabelsItWorksOutWithItsHeight) {
    // Over 0 to 1 a value axis without a height labels "0" and "1"; with its height, "0.0", "0.5"
    // and "1.0". The axis is laid out as wide as the labels it draws.
    Chart chart;
    auto axis = std::make_shared<ValueAxis>(Axis::Right, Font(), 1, 0, 1, true);
    chart.AddAxis(axis);
    chart.SetView(Rectangle(0, 0, 299, 149));
    // Guards the loop below, which would leave the widest label at 0 if there were none.
    ASSERT_FALSE(axis->GetTickLabels().empty());
    std::size_t widest = 0;
    for (const auto& label : axis->GetTickLabels()) widest = std::max(widest, label.size());
    EXPECT_EQ(widest, 3u) << "labels with one decimal";
    const Rectangle view = axis->GetView();
    // Every character of the test font is 6 wide, so the three digits and two spaces need 30
    // points.
    EXPECT_GE(view.right - view.left + 1, 6.0f * (1 + widest + 1)) << "a space, the widest label and a space";
    EXPECT_EQ(chart.GetPlots()->GetView().right + 1, view.left) << "the plots end where the axis begins";
}

// Runs one chart through a chain of steps, each starting from the state the last one left, so
// moving or removing a step changes the numbers after it.
TEST(ChartLayout, PanZoomAndFit) {
    auto chart = LineChart(Series({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 0, 10);
    chart->SetView(Rectangle(0, 0, 101, 101));
    const Rectangle view = chart->GetPlots()->GetView();
    EXPECT_EQ(view, Rectangle(1, 1, 100, 100)) << "inside the one-point padding axes";
    EXPECT_EQ(chart->GetZoom(), 1);
    EXPECT_EQ(chart->GetMaximumPanLeft(), 0);
    chart->SetPan(-50);
    EXPECT_EQ(chart->GetPlots()->GetArea(), view) << "nothing to pan while unzoomed";
    chart->SetZoom(0.5f);
    EXPECT_EQ(chart->GetZoom(), 1);
    chart->SetZoom(2);
    // Twice the 100 points of the view is 200. With the right edge held at 100, the left edge goes
    // to -99, which hides 100 points on the left.
    EXPECT_EQ(chart->GetPlots()->GetArea(), Rectangle(-99, 1, 100, 100)) << "the newest bars stay";
    EXPECT_EQ(chart->GetMaximumPanLeft(), 100);
    chart->Pan(30, 0);
    EXPECT_EQ(chart->GetPlots()->GetArea().left, -99) << "the right end is already at the view's edge";
    // A negative distance moves the content to the right: -99 + 30 is -69 and 100 + 30 is 130.
    chart->Pan(-30, 0);
    EXPECT_EQ(chart->GetPlots()->GetArea(), Rectangle(-69, 1, 130, 100));
    EXPECT_EQ(chart->GetAxes(Axis::Bottom).GetArea().left, -69) << "the time band moves with the plots";
    chart->SetPan(50);
    EXPECT_EQ(chart->GetPlots()->GetArea().left, 1) << "the left end never comes inside";
    // Far out of range on purpose: the area stops where its right edge meets the view's, at 100.
    chart->SetPan(-500);
    EXPECT_EQ(chart->GetPlots()->GetArea(), Rectangle(-99, 1, 100, 100)) << "nor the right end";
    EXPECT_EQ(chart->GetAxes(Axis::Bottom).GetArea().left, -99);
    EXPECT_EQ(chart->GetAxes(Axis::Bottom).GetArea().right, 100);
    chart->Zoom({50, 50}, -1000, 0);
    EXPECT_EQ(chart->GetPlots()->GetArea(), view) << "never narrower than the view";
    chart->SetZoom(2);
    chart->AutoFitHeightForWidth();
    // Positions 5..9 (6 to 10) fill the view less 5 % at top and bottom.
    const Rectangle fitted = chart->GetPlots()->GetArea();
    auto line = chart->GetPlot("LINE");
    // Y grows downwards, so the highest visible value, 10, is checked against the top and the
    // lowest, 6, against the bottom.
    EXPECT_GE(line->GetY(10), view.top);
    EXPECT_LE(line->GetY(6), view.bottom);
    // With 5 % free at both ends the line covers about 90 % of the height; 85 % leaves room for
    // rounding.
    EXPECT_GT(line->GetY(6) - line->GetY(10), 0.85f * view.Height());
    EXPECT_EQ(chart->GetAxes(Axis::Right).GetArea().top, fitted.top);
    chart->ZoomOut();
    RecordingRenderer r;
    // The areas are compared after drawing, so Render must leave them zoomed out as well.
    chart->Render(r);
    EXPECT_EQ(chart->GetPlots()->GetArea(), chart->GetPlots()->GetView());
    for (auto o : {Axis::Left, Axis::Right, Axis::Top, Axis::Bottom})
        EXPECT_EQ(chart->GetAxes(o).GetArea(), chart->GetAxes(o).GetView()) << o;

    // A zoom without horizontal change changes nothing, also not vertically: here the fitted area
    // lies inside the view, where a zoom would spread it to the view's edges.
    auto zigzag = LineChart(Series({1, 10, 1, 10, 1, 10, 1, 10, 1, 10}), 1, 10);
    // The same view as the first chart's, which is why `view` can be used again below.
    zigzag->SetView(Rectangle(0, 0, 101, 101));
    zigzag->SetZoom(2);
    zigzag->AutoFitHeightForWidth();
    const Rectangle inside = zigzag->GetPlots()->GetArea();
    // Makes sure the fit really left a margin. The data fills its whole range of 1 to 10, so the
    // fit shrinks the area instead of stretching it; without a margin the next check could not
    // notice a vertical change.
    ASSERT_GT(inside.top, view.top);
    zigzag->Zoom({50, 50}, 0, 5);
    EXPECT_EQ(zigzag->GetPlots()->GetArea(), inside);
    EXPECT_EQ(zigzag->GetAxes(Axis::Right).GetArea().top, inside.top);
}

// The highest and lowest visible values are both 5, so there is no span to stretch over the
// height, and the fit must keep the area it finds.
TEST(ChartLayout, FlatVisibleDataLeavesTheHeightAlone) {
    auto chart = LineChart(Series({5, 5, 5, 5}), 0, 10);
    chart->SetView(Rectangle(0, 0, 101, 101));
    chart->SetZoom(2);
    const Rectangle before = chart->GetPlots()->GetArea();
    chart->AutoFitHeightForWidth();
    EXPECT_EQ(chart->GetPlots()->GetArea(), before);
}

TEST(ChartLayout, StackByWeightSharesOneColumnAndTimeAxis) {
    MultiChart multi;
    multi.AddAxis(std::make_shared<PaddingAxis>(Axis::Bottom, 20));
    for (const char* name : {"PRICE", "VOLUME", "STUDY"}) {
        auto chart = std::make_shared<Chart>();
        multi.AddChart(name, chart, std::string(name) == "VOLUME" ? 0 : 100);
    }
    // A null chart is not added and its weight does not count; otherwise the two weighted panes
    // would each get less than half.
    multi.AddChart("NONE", nullptr, 5);
    EXPECT_EQ(multi.GetCharts().size(), 3u);
    multi.SetView(Rectangle(0, 0, 99, 300));
    // A pane's bottom is its top plus its share of the height, 140 for half of the weight and 0
    // for none, and the next pane starts one point lower: 0 to 140, 141 to 141, 142 to 282.
    EXPECT_EQ(multi.GetChart("PRICE")->GetView(), Rectangle(0, 0, 99, 140));
    EXPECT_EQ(multi.GetChart("VOLUME")->GetView(), Rectangle(0, 141, 99, 141));
    EXPECT_EQ(multi.GetChart("STUDY")->GetView(), Rectangle(0, 142, 99, 282));
    EXPECT_EQ(multi.GetAxes(Axis::Bottom).GetView().top, 281);
    EXPECT_EQ(multi.GetAxes(Axis::Bottom).GetView().bottom, 300);
    EXPECT_EQ(multi.GetChart("MACD"), nullptr);
    // A wider value axis in one pane narrows every pane's plots to the same column, once the
    // multi-chart lays out again: a weight for a name it does not hold changes no weight but
    // still lays out.
    auto price = multi.GetChart("PRICE");
    // The new axis overlaps the one-point padding already on that side, so it takes 30 points in
    // all, 70 to 99, and the plots end at 69.
    price->AddAxis(std::make_shared<PaddingAxis>(Axis::Right, 30));
    multi.SetChartWeight("NOBODY", 7);
    EXPECT_EQ(multi.GetChart("PRICE")->GetView(), Rectangle(0, 0, 99, 140));
    for (const char* name : {"PRICE", "VOLUME", "STUDY"}) EXPECT_EQ(multi.GetChart(name)->GetPlots()->GetView().right, 69) << name;
    EXPECT_EQ(multi.GetAxes(Axis::Bottom).GetView().right, 69);
    // This renderer makes no layers, so the clips of all charts end up in the one list that is
    // counted below.
    RecordingRenderer r;
    multi.Render(r);
    EXPECT_EQ(r.Only("Clip").size(), 3u) << "the multi-chart and the two weighted charts; VOLUME is not drawn";
}

TEST(ChartLayout, EmptyMultiChartCollectsTheStartValues) {
    MultiChart multi;
    multi.SetView(Rectangle(0, 0, 99, 99));
    // With no chart to narrow it, the shared column keeps its widest edges. The left one is -max()
    // because min() of a float is the smallest positive normal value, not the lowest.
    EXPECT_EQ(multi.GetPlots()->GetView().left, -std::numeric_limits<float>::max());
    EXPECT_EQ(multi.GetPlots()->GetView().right, std::numeric_limits<float>::max());
}

TEST(ChartLayout, TrackingReachesAxesAndTheSharedTimeAxis) {
    MultiChart multi;
    auto tag = std::make_shared<PaddingAxis>(Axis::Bottom, 1);
    multi.AddAxis(tag);
    auto price = LineChart(Series({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 0, 10);
    multi.AddChart("PRICE", price, 1);
    multi.SetView(Rectangle(0, 0, 101, 200));
    multi.ShowTrackingA({55, 50});
    // Later checks compare with this index and not with a fixed number, so they test that the
    // selection is passed on, whatever bar lies under the point.
    const int selected = price->GetSelections()->GetSelectedIndexA();
    EXPECT_GE(selected, 0);
    EXPECT_EQ(price->GetAxes(Axis::Right).GetAxes().front()->GetSelectedA(), selected);
    EXPECT_EQ(tag->GetSelectedA(), selected);
    multi.HideTracking();
    // Hiding must reach the shared axis too, or it would go on marking the last bar.
    EXPECT_EQ(tag->GetSelectedA(), -1);
    // Zoomed and panned, the shared time axis scrolls with the charts' plots.
    multi.SetZoom(2);
    multi.Pan(-30, 0);
    // Without this the next two checks would prove little: if the pan had not moved the plots, an
    // axis that never scrolls would pass as well.
    ASSERT_NE(price->GetPlots()->GetArea().left, price->GetPlots()->GetView().left);
    EXPECT_EQ(multi.GetAxes(Axis::Bottom).GetArea().left, price->GetPlots()->GetArea().left);
    EXPECT_EQ(multi.GetAxes(Axis::Bottom).GetArea().right, price->GetPlots()->GetArea().right);
    // A chart with nothing to select tells its axes −1, taking back an earlier selection.
    Chart bare;
    auto padding = bare.GetAxes(Axis::Left).GetAxes().front();
    // Sets a selection by hand first, so that the -1 below must come from the tracking call and
    // not from the axis's initial state.
    padding->SelectA(4);
    bare.ShowTrackingA({1, 1});
    EXPECT_EQ(padding->GetSelectedA(), -1);
}

TEST(ChartLayout, TheLayerIsKeptUntilWhatThePlotsShowChanges) {
    auto chart = LineChart(Series({1, 2, 3}), 0, 4);
    chart->SetView(Rectangle(0, 0, 99, 99));
    // Layers are switched on here, and the number of layers made shows how often the chart had to
    // draw its plots afresh.
    RecordingRenderer r(true);
    chart->Render(r);
    ASSERT_EQ(r.layersMade.size(), 1u);
    EXPECT_EQ(r.layersMade[0]->Only("DrawPath").size(), 1u) << "the plots draw into the layer";
    chart->Render(r);
    EXPECT_EQ(r.layersMade.size(), 1u) << "an unchanged chart composites its layer";
    chart->Pan(-1, 0);
    chart->Render(r);
    EXPECT_EQ(r.layersMade.size(), 2u);
    chart->HidePlot("LINE");
    // Checked before the next Render: hiding a plot drops the layer at once, not at the next
    // drawing.
    EXPECT_FALSE(chart->HasLayer());
    // Builds a layer again, so that there is one to keep during the animation.
    chart->Render(r);
    chart->BeginAnimation();
    // One point narrower than before, so the layout really changes while the animation runs.
    chart->SetView(Rectangle(0, 0, 98, 99));
    EXPECT_TRUE(chart->HasLayer()) << "an animating chart keeps its layer";
    chart->EndAnimation();
    // The layer kept during the animation was drawn for the old width, so it goes when the
    // animation ends.
    EXPECT_FALSE(chart->HasLayer());
    EXPECT_FALSE(chart->IsAnimating()) << "EndAnimation clears the flag";
}

}  // namespace
}  // namespace chart_test
