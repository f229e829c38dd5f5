// The chart builder: panes, plots, selection marks and legend texts over chart types, studies
// and idioms; moving-average colours and series; band texts; weights and padding; the date
// labels' locale; names that are never made.
#include <cmath>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/app/Device.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"
#include "src/chart/axes/DateTimeAxis.h"
#include "src/chart/axes/PriceTag.h"
#include "src/chart/builder/MACalculator.h"
#include "src/chart/builder/F2ChartBuilder.h"
#include "src/chart/charts/Axes.h"
#include "src/chart/charts/MultiChart.h"
#include "src/chart/charts/Plots.h"
#include "src/chart/legends/LegendAxis.h"
#include "src/chart/legends/LegendCell.h"
#include "src/chart/plots/Line.h"
#include "src/chart/settings/F2ChartSettings.h"
#include "src/chart/series/TimeseriesTransform.h"
#include "src/chart/settings/MovingAverage.h"
#include "testing/support/TempDir.h"
#include "tests/chart/ChartTestSupport.h"

namespace chart_test {
namespace {

// Both lists of averages are filled, so a test changes the kind shown through movingAverages
// alone: 1 draws the simple ones, 2 the exponential ones. The study is not set here; tests that
// depend on it choose it themselves. Each call makes a new object, so one test's changes do not
// reach another.
std::shared_ptr<F2ChartSettings> DefaultSettings() {
    auto s = F2ChartSettings::create("ABC US Equity");
    s->chartType = 0;
    s->range = 7;
    s->showVolume = s->showGridlines = true;
    s->movingAverages = 1;
    s->setSimpleMovingAverages({::MovingAverage::create(5), ::MovingAverage::create(15), ::MovingAverage::create(45)});
    s->setExponentialMovingAverages({::MovingAverage::create(5), ::MovingAverage::create(15), ::MovingAverage::create(45)});
    s->macdFastPeriod = 12;
    s->macdSlowPeriod = 26;
    s->macdSignalPeriod = 9;
    s->dmiPeriod = 14;
    s->dmiShowADX = s->dmiShowADXR = true;
    s->bollingerBandPeriod = 20;
    s->bollingerBandUpperBandMultiplier = 2;
    s->bollingerBandLowerBandMultiplier = 2;
    s->bollingerBandShowBandwidth = s->bollingerBandShowPercentB = s->bollingerBandShowShading = true;
    s->rsiPeriod = 14;
    s->rsiOverBought = 70;
    s->rsiOverSold = 30;
    return s;
}

// The seed is fixed, so equal bar counts give equal bars; a test can call SeededBars with the same
// arguments and compare the chart with its own calculation. The builder ends with this call, and
// the chart it returns lives on without it.
std::shared_ptr<MultiChart> Build(const std::shared_ptr<F2ChartSettings>& settings, int bars = 300) {
    const BarSeries b = SeededBars(bars, 3, false);
    F2ChartBuilder builder(settings, Font());
    return builder.buildWithOpens(b.opens, b.highs, b.lows, b.closes, b.volumes, b.times, 2, 2);
}

// Names come in stacking order, so comparing the string checks the order of the panes as well as
// their presence.
std::string PaneNames(const MultiChart& multi) {
    std::string out;
    for (const auto& e : multi.GetCharts()) out += (out.empty() ? "" : " ") + e.name;
    return out;
}

// Also used for the selection marks, which are held in the same kind of collection as the plots.
// The order is that of the entries, and hidden plots are listed too.
std::string PlotNames(const Plots& plots) {
    std::string out;
    for (const auto& [name, plot] : plots.GetEntries()) out += (out.empty() ? "" : " ") + name;
    return out;
}

// A pane without a legend gives "(none)", which keeps it apart from a legend that has no cells.
// The separator is a bar because names such as "Net Change" contain spaces.
std::string LegendTexts(const Chart& chart) {
    auto legend = chart.GetLegend();
    if (!legend) return "(none)";
    std::string out;
    for (const auto& [name, cell] : legend->GetCells()) out += (out.empty() ? "" : "|") + name;
    return out;
}

class ChartBuilderTest : public ::testing::Test {
protected:
    // The idiom belongs to the one shared device. Resetting it here, not at the end of a test,
    // also covers a test that a failed assertion ends early.
    void TearDown() override { platform::Device::resetForTesting(); }
};

TEST_F(ChartBuilderTest, PanesPlotsAndSelectionsByTypeAndStudy) {
    struct Case {
        int type, study;
        const char* panes;
        const char* pricePlots;
        const char* priceSelections;
        const char* studyPlots;
    };
    const char* lineSel = "PRICESC PRICESD COMPARISON";
    // Type 0 draws a line, 1 and 2 an OHLC plot. Studies 1, 2 and 4 add one pane named STUDY,
    // while 5 and 6 add none. Study 3 differs: it puts BANDS in place of the averages, ICHIMOKU
    // and FIBONACCI, drops the comparison mark and opens two panes of its own, BOLLW and %B.
    const Case cases[] = {
        {0, 0, "PRICE VOLUME", "GRIDLINES LINE ICHIMOKU FIBONACCI SMA(5) SMA(15) SMA(45)", lineSel, ""},
        {1, 1, "PRICE VOLUME STUDY", "GRIDLINES OHLC ICHIMOKU FIBONACCI SMA(5) SMA(15) SMA(45)", lineSel,
         "GRIDLINES MACDSPREAD MACDDIFF MACD SIGNAL"},
        {2, 2, "PRICE VOLUME STUDY", "GRIDLINES OHLC ICHIMOKU FIBONACCI SMA(5) SMA(15) SMA(45)", lineSel,
         "GRIDLINES DMISPREAD +DMI -DMI ADX ADXR"},
        {0, 3, "PRICE VOLUME BOLLW %B", "GRIDLINES BANDS LINE", "PRICESC PRICESD", ""},
        {1, 3, "PRICE VOLUME BOLLW %B", "GRIDLINES BANDS OHLC", "PRICESC PRICESD", ""},
        {2, 3, "PRICE VOLUME BOLLW %B", "GRIDLINES BANDS OHLC", "PRICESC PRICESD", ""},
        {1, 4, "PRICE VOLUME STUDY", "GRIDLINES OHLC ICHIMOKU FIBONACCI SMA(5) SMA(15) SMA(45)", lineSel,
         "GRIDLINES OVERBOUGHTSPREAD OVERSOLDSPREAD OVERBOUGHT OVERSOLD RSI"},
        {0, 5, "PRICE VOLUME", "GRIDLINES LINE ICHIMOKU FIBONACCI SMA(5) SMA(15) SMA(45)", lineSel, ""},
        {2, 6, "PRICE VOLUME", "GRIDLINES OHLC ICHIMOKU FIBONACCI SMA(5) SMA(15) SMA(45)", lineSel, ""},
    };
    for (const auto& c : cases) {
        auto s = DefaultSettings();
        s->chartType = c.type;
        s->study = c.study;
        auto multi = Build(s);
        SCOPED_TRACE("type " + std::to_string(c.type) + " study " + std::to_string(c.study));
        EXPECT_EQ(PaneNames(*multi), c.panes);
        auto price = multi->GetChart("PRICE");
        ASSERT_TRUE(price);
        EXPECT_EQ(PlotNames(*price->GetPlots()), c.pricePlots);
        EXPECT_EQ(PlotNames(*price->GetSelections()), c.priceSelections);
        // Studies without this pane are skipped here; the comparison of pane names has already
        // shown that it is absent.
        if (auto study = multi->GetChart("STUDY")) {
            EXPECT_EQ(PlotNames(*study->GetPlots()), c.studyPlots);
        }
        // The pane is called STUDY whichever study it shows, and looking up a name that does not
        // exist gives null.
        for (const char* name : {"MACD", "DMI", "RSI"}) EXPECT_EQ(multi->GetChart(name), nullptr);
        for (const char* name : {"CANDLES", "BARS", "SMA", "EMA"}) EXPECT_EQ(price->GetPlot(name), nullptr);
        // Both plots are in the list but hidden. With study 3 they are not made at all, so the
        // lookup would give null and must not be followed.
        if (c.study != 3) {
            EXPECT_FALSE(price->GetPlot("ICHIMOKU")->IsVisible());
            EXPECT_FALSE(price->GetPlot("FIBONACCI")->IsVisible());
        }
    }
}

TEST_F(ChartBuilderTest, LegendsAndTheDateAxisByIdiom) {
    for (auto idiom : {platform::Device::Idiom::Phone, platform::Device::Idiom::Pad}) {
        // Set before the build, because the builder decides by the idiom where the date axis goes.
        platform::Device::current().setIdiom(idiom);
        const bool pad = idiom == platform::Device::Idiom::Pad;
        SCOPED_TRACE(pad ? "pad" : "phone");
        auto s = DefaultSettings();
        s->study = 1;
        auto multi = Build(s);
        auto price = multi->GetChart("PRICE");
        EXPECT_EQ(LegendTexts(*price), "Open|High|Low|Close|Net Change|% Change|SMA(5)|SMA(15)|SMA(45)");
        EXPECT_EQ(LegendTexts(*multi->GetChart("VOLUME")), "VOLUME|SMA(15)");
        EXPECT_EQ(LegendTexts(*multi->GetChart("STUDY")), "MACD(12, 26)|Signal(9)|Difference");
        // Looks at the bottom axes of the one chart it is given and not into its panes, so the
        // stack and the price pane can be asked separately.
        auto hasDateAxis = [](const Chart& chart) {
            for (const auto& a : chart.GetAxes(Axis::Bottom).GetAxes())
                if (std::dynamic_pointer_cast<DateTimeAxis>(a)) return true;
            return false;
        };
        // On a pad one date axis under the whole stack serves every pane; on a phone the price
        // pane carries it instead.
        EXPECT_EQ(hasDateAxis(*multi), pad);
        EXPECT_EQ(hasDateAxis(*price), !pad);
        // Study pane: padding, pane rule, and on a phone one more rule.
        EXPECT_EQ(multi->GetChart("STUDY")->GetAxes(Axis::Bottom).GetAxes().size(), pad ? 4u : 5u);
    }
    // A phone Bollinger chart with gridlines still gets one date axis and one tag.
    platform::Device::current().setIdiom(platform::Device::Idiom::Phone);
    auto s = DefaultSettings();
    s->study = 3;
    auto multi = Build(s);
    EXPECT_EQ(multi->GetChart("PRICE")->GetAxes(Axis::Bottom).GetAxes().size(), 4u) << "padding, rule, axis, tag";
    EXPECT_EQ(LegendTexts(*multi->GetChart("PRICE")),
              "Open|High|Low|Close|Net Change|% Change|UBB(2)|BollMA(20)|LBB(2)");
    EXPECT_EQ(LegendTexts(*multi->GetChart("BOLLW")), "BollW");
    EXPECT_EQ(LegendTexts(*multi->GetChart("%B")), "%B");
    // The names show the multipliers without needless decimals: 2 gives "UBB(2)" and 2.5 gives
    // "UBB(2.5)". 2.1f is stored as slightly less than 2.1, so the text must be rounded to read
    // "LBB(2.1)".
    s->bollingerBandUpperBandMultiplier = 2.5f;
    s->bollingerBandLowerBandMultiplier = 2.1f;
    s->bollingerBandShowBandwidth = s->bollingerBandShowPercentB = s->bollingerBandShowShading = false;
    multi = Build(s);
    EXPECT_EQ(PaneNames(*multi), "PRICE VOLUME");
    EXPECT_EQ(LegendTexts(*multi->GetChart("PRICE")),
              "Open|High|Low|Close|Net Change|% Change|UBB(2.5)|BollMA(20)|LBB(2.1)");
    // BANDS is itself a group of plots, so its parts are looked up inside it. Switching the
    // shading off hides BOLLSPREAD but leaves it in the group, and the band lines stay visible.
    auto bands = std::dynamic_pointer_cast<Plots>(multi->GetChart("PRICE")->GetPlot("BANDS"));
    ASSERT_TRUE(bands);
    EXPECT_FALSE(bands->Get("BOLLSPREAD")->IsVisible());
    EXPECT_TRUE(bands->Get("UPPERBAND")->IsVisible());
}

TEST_F(ChartBuilderTest, MovingAverageColoursFlagsAndVolume) {
    auto s = DefaultSettings();
    s->movingAverages = 2;
    s->setExponentialMovingAverages({::MovingAverage::create(3), ::MovingAverage::create(5), ::MovingAverage::create(8),
                                     ::MovingAverage::create(13), ::MovingAverage::create(21)});
    // The stack is a temporary here; the pane outlives it because the returned pointer shares
    // ownership.
    auto price = Build(s)->GetChart("PRICE");
    // There are four colours, and the fifth line starts again with the first. The getters' results
    // are cast to unsigned because these values do not fit a signed int.
    const unsigned expected[] = {0xFFF303FC, 0xFF66A407, 0xFFFCD14C, 0xFF0055FE, 0xFFF303FC};
    int k = 0;
    for (int p : {3, 5, 8, 13, 21}) {
        const std::string name = "EMA(" + std::to_string(p) + ")";
        auto line = std::dynamic_pointer_cast<Line>(price->GetPlot(name));
        ASSERT_TRUE(line) << p;
        EXPECT_EQ(static_cast<unsigned>(line->GetColour()), expected[k]);
        // Its legend cell and its value tag in its colour.
        int cells = 0, tags = 0;
        for (const auto& [text, cell] : price->GetLegend()->GetCells())
            if (text == name && static_cast<unsigned>(cell->GetColour()) == expected[k]) ++cells;
        // A tag is matched by the plot it points to, not by its name, so a tag of the right colour
        // on another line is not counted.
        for (const auto& axis : price->GetAxes(Axis::Right).GetAxes())
            if (auto tag = std::dynamic_pointer_cast<PriceTag>(axis); tag && tag->GetPlot() == line)
                tags += static_cast<unsigned>(tag->GetColour()) == expected[k];
        EXPECT_EQ(cells, 1) << name;
        EXPECT_EQ(tags, 1) << name;
        ++k;
    }
    // The colours start again with every call, and the calculator names the lines.
    class Doubled : public MACalculator {
    public:
        Doubled() : MACalculator("X") {}
        // Ignores the period: both lines get the same doubled values, and only their names differ.
        std::shared_ptr<Timeseries> Calculate(std::shared_ptr<Timeseries> series, int) const override {
            return series->Multiply(2);
        }
        std::string GetDisplayName(int period) const override { return "TWICE" + std::to_string(period); }
    };
    F2ChartBuilder routine(s, Font());
    // Two calls on the same builder, each with a new chart. If the colour position were kept
    // between calls, the second chart's first line would get the third colour.
    for (int call = 0; call < 2; ++call) {
        auto chart = std::make_shared<Chart>();
        auto axis = std::make_shared<ValueAxis>(Axis::Right, Font(), 0, 0, 9, true);
        routine.addMovingAverages(chart, Series({1, 2, 3}), axis, nullptr,
                                  {::MovingAverage::create(4), ::MovingAverage::create(7)}, Doubled());
        EXPECT_EQ(PlotNames(*chart->GetPlots()), "TWICE4 TWICE7");
        auto first = std::dynamic_pointer_cast<Line>(chart->GetPlot("TWICE4"));
        ASSERT_TRUE(first);
        EXPECT_EQ(static_cast<unsigned>(first->GetColour()), expected[0]) << "call " << call;
    }
    // Each switch removes one thing: the legend, the value tags on the right and the grid.
    s->showLegends = false;
    s->showAnnotations = false;
    s->showGridlines = false;
    auto multi = Build(s);
    price = multi->GetChart("PRICE");
    EXPECT_EQ(price->GetLegend(), nullptr);
    EXPECT_EQ(price->GetAxes(Axis::Right).GetAxes().size(), 2u) << "padding and the value axis, no tags";
    EXPECT_EQ(price->GetPlot("GRIDLINES"), nullptr);
    // Volume is drawn only above 1.
    auto bars = SeededBars(50, 3, false);
    F2ChartBuilder builder(DefaultSettings(), Font());
    // Bar 7 gets the second value and the other 49 the first, so one bar alone can decide whether
    // the pane is made. The name "largest" fits the calls in the loop below; the later call with
    // 1000 and 10 makes that bar the smallest.
    auto withVolumes = [&](double others, double largest) {
        auto volumes = std::make_shared<Timeseries>();
        for (int i = 0; i < 50; ++i) volumes->Add(i == 7 ? largest : others);
        return builder.buildWithOpens(bars.opens, bars.highs, bars.lows, bars.closes, volumes, bars.times, 2, 2)
            ->GetChart("VOLUME");
    };
    struct Volumes {
        double others, largest;
        bool pane;
    };
    // A largest volume of exactly 1 makes no pane, 1.5 does. With NaN everywhere there is no value
    // above 1, so there is none either.
    for (const auto& v : {Volumes{0, 1, false}, Volumes{0, 1.5, true}, Volumes{0, 0, false}, Volumes{kNaN, kNaN, false}})
        EXPECT_EQ(withVolumes(v.others, v.largest) != nullptr, v.pane) << v.others << " and " << v.largest;
    // The pane: histogram and its average, two marks, and a scale that stays at or above zero.
    auto volume = withVolumes(1000, 10);
    ASSERT_TRUE(volume);
    EXPECT_EQ(PlotNames(*volume->GetPlots()), "GRIDLINES VOLUME VOLUME_MA");
    EXPECT_EQ(PlotNames(*volume->GetSelections()), "VOLUMEHILITE SC");
    std::shared_ptr<ValueAxis> scale;
    // Value tags may stand on the same side, so the first axis that is a value axis is taken.
    for (const auto& axis : volume->GetAxes(Axis::Right).GetAxes())
        if (!scale) scale = std::dynamic_pointer_cast<ValueAxis>(axis);
    ASSERT_TRUE(scale);
    // Volumes run from 10 to 1000, a span of 990, and 5% of it is 49.5. Below, that would reach
    // -39.5, so the minimum stays at 10; above, it gives 1049.5.
    EXPECT_EQ(scale->GetMinimum(), 10) << "padding would take it below zero";
    EXPECT_DOUBLE_EQ(scale->GetMaximum(), 1049.5);
    // Candles need distinct highs and lows, over the bands too.
    for (int study : {0, 3}) {
        auto s2 = DefaultSettings();
        s2->chartType = 1;
        s2->study = study;
        F2ChartBuilder same(s2, Font());
        // The closes are passed as highs and lows too, so no bar has any height. Type 1 then draws
        // the line in place of the OHLC plot, with the bands as without them.
        auto line = same.buildWithOpens(bars.opens, bars.closes, bars.closes, bars.closes, bars.volumes, bars.times, 2, 2);
        EXPECT_NE(line->GetChart("PRICE")->GetPlot("LINE"), nullptr) << "study " << study;
        EXPECT_EQ(line->GetChart("PRICE")->GetPlot("OHLC"), nullptr) << "study " << study;
    }
}

// Equal values, leading gaps (NaN) included.
bool SameValues(const Timeseries& a, const Timeseries& b) {
    if (a.GetLength() != b.GetLength()) return false;
    for (int i = 0; i < a.GetLength(); ++i) {
        const double x = a.GetValue(i), y = b.GetValue(i);
        // NaN is not equal to itself, so a pair of gaps needs its own test; a gap against a number
        // still counts as a difference. The comparison is exact, since both sides are expected to
        // come from the same calculation on the same input.
        if (!(x == y) && !(std::isnan(x) && std::isnan(y))) return false;
    }
    return true;
}

TEST_F(ChartBuilderTest, MovingAverageLinesDrawTheirAverageOfTheCloses) {
    // The same arguments as in Build with its default bar count, so these are the closes and
    // volumes the charts below are made from.
    const BarSeries b = SeededBars(300, 3, false);
    namespace Util = Kestrolan::Mobile::Util;
    // The two kinds differ on these bars, so a line drawing the other kind is seen.
    ASSERT_FALSE(SameValues(*Util::SMA(15).Transform(b.closes), *Util::EMA(15).Transform(b.closes)));
    struct Case {
        int kind;
        const char* stem;
    };
    for (const Case c : {Case{1, "SMA"}, Case{2, "EMA"}}) {
        auto s = DefaultSettings();
        s->movingAverages = c.kind;
        // The periods of the two kinds do not overlap, so a chart that takes the wrong list fails
        // on the missing name before any value is compared.
        s->setSimpleMovingAverages({::MovingAverage::create(5), ::MovingAverage::create(15)});
        s->setExponentialMovingAverages({::MovingAverage::create(8), ::MovingAverage::create(21)});
        auto multi = Build(s);
        auto price = multi->GetChart("PRICE");
        for (int p : c.kind == 1 ? std::vector<int>{5, 15} : std::vector<int>{8, 21}) {
            const std::string name = std::string(c.stem) + "(" + std::to_string(p) + ")";
            auto line = std::dynamic_pointer_cast<Line>(price->GetPlot(name));
            ASSERT_TRUE(line) << name;
            // The expected values come straight from the transforms, bypassing the builder, so the
            // test checks which series and period it hands to each line.
            auto expected = c.kind == 1 ? Util::SMA(p).Transform(b.closes) : Util::EMA(p).Transform(b.closes);
            EXPECT_TRUE(SameValues(*line->GetSeries(), *expected)) << name;
        }
        // The volume pane's average is the 15-bar simple one, whichever kind the price pane shows.
        auto average = std::dynamic_pointer_cast<Line>(multi->GetChart("VOLUME")->GetPlot("VOLUME_MA"));
        ASSERT_TRUE(average);
        EXPECT_TRUE(SameValues(*average->GetSeries(), *Util::SMA(15).Transform(b.volumes))) << c.stem;
    }
}

TEST_F(ChartBuilderTest, StackWeightsAndPanePadding) {
    struct Case {
        bool showVolume, showLegends;
        int study;
        const char* panes;
        float padding;
    };
    // The padding below a pane depends on the legends alone: 2 with them, 10 without, whatever the
    // study or the number of panes.
    const Case cases[] = {
        {true, true, 1, "PRICE VOLUME STUDY", 2},
        {true, false, 1, "PRICE VOLUME STUDY", 10},
        {false, true, 4, "PRICE STUDY", 2},
        {false, false, 0, "PRICE", 10},
        {true, false, 3, "PRICE VOLUME BOLLW %B", 10},
    };
    for (const auto& c : cases) {
        auto s = DefaultSettings();
        s->showVolume = c.showVolume;
        s->showLegends = c.showLegends;
        s->study = c.study;
        s->chartWeight = 300;
        s->studyWeight = 0;  // still stacked
        auto multi = Build(s);
        SCOPED_TRACE(std::string(c.panes) + (c.showLegends ? " with legends" : " without legends"));
        EXPECT_EQ(PaneNames(*multi), c.panes);
        for (const auto& e : multi->GetCharts()) {
            // The price pane takes chartWeight and the others, volume included, studyWeight. A
            // weight of 0 does not remove a pane from the stack.
            EXPECT_EQ(e.weight, e.name == "PRICE" ? 300 : 0) << e.name;
            if (e.name == "PRICE") continue;
            // The pane's own padding below it, after the one every chart starts with.
            float padding = 0;
            // The loop keeps the last padding it meets, so the one that each chart starts with is
            // overwritten by the pane's own.
            for (const auto& axis : e.chart->GetAxes(Axis::Bottom).GetAxes())
                if (std::dynamic_pointer_cast<PaddingAxis>(axis)) padding = axis->GetPreferredHeight();
            EXPECT_EQ(padding, c.padding) << e.name;
        }
    }
}

class BuilderLocaleTest : public ChartBuilderTest {
protected:
    // Locale, zone and environment variable are shared by the process, and this runs after a
    // skipped or failed test as well. The base version has to be called for the idiom to be reset
    // too.
    void TearDown() override {
        platform::text::Locale::setCurrent(std::nullopt);
        platform::text::TimeZone::setLocal(std::nullopt);
        unsetenv("LOCPATH");
        ChartBuilderTest::TearDown();
    }
};

// The month names on the date axis of a chart built under a locale.
std::string DateLabelsBuiltUnder(const char* locale) {
    // The locale must be current before the build, which is where the chart's date names are
    // settled. It is left in place on return; the next call replaces it and TearDown clears it.
    platform::text::Locale::setCurrent(platform::text::Locale(locale));
    auto s = DefaultSettings();
    s->study = 0;
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();  // glibc's newlocale keeps its copy of LOCPATH for good
#endif
    auto multi = Build(s, 40);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    // The panes and axes have no size until the view is set, so this must come before the render.
    multi->SetView(Rectangle(0, 0, 567, 299));
    RecordingRenderer r;
    multi->Render(r);
    // Keeps each drawn text with its quotes, one call a line, so the test can search for a whole
    // label and print the lot when it is not found.
    std::string out;
    for (const auto& call : r.Only("DrawString")) out += call + "\n";
    return out;
}

TEST_F(BuilderLocaleTest, TheUserLocaleNamesTheMonthsOfEveryChartBuiltAfterwards) {
    testing_support::TempDir dir;
    const std::string command = "localedef -i fr_FR -f UTF-8 " + (dir.path() / "fr_FR.UTF-8").string() +
                                " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "localedef cannot build fr_FR here";
    // Has to be set before the first chart is built, as glibc looks in this folder when the locale
    // is loaded.
    setenv("LOCPATH", dir.path().c_str(), 1);
    platform::text::TimeZone::setLocal(platform::text::TimeZone::utc());
    // On a pad the date axis hangs on the stack itself and spans its full width.
    platform::Device::current().setIdiom(platform::Device::Idiom::Pad);
    // Forty days from mid-September 2020: the axis names the months in full.
    const std::string french = DateLabelsBuiltUnder("fr_FR");
    // The quotes and the padding spaces are part of the search, so a shortened month name would
    // not match.
    EXPECT_NE(french.find("' octobre '"), std::string::npos) << french;
    // Another user locale (English is not compiled here, so the C names) takes over for the next chart.
    const std::string english = DateLabelsBuiltUnder("en_US");
    EXPECT_NE(english.find("' October '"), std::string::npos) << english;
    // Finding the English name does not rule out a label that kept the earlier locale, so the
    // French one must also be gone.
    EXPECT_EQ(english.find("octobre"), std::string::npos) << english;
}

}  // namespace
}  // namespace chart_test
