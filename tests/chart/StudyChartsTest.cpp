// The oscillator panes: what each holds by its flags, the shading colours and the order of the
// value tags.
#include "src/chart/axes/PriceTag.h"
#include "src/chart/charts/Axes.h"
#include "src/chart/charts/Plots.h"
#include "src/chart/charts/StudyCharts.h"
#include "src/chart/formatters/NumberFormatter.h"
#include "src/chart/legends/LegendAxis.h"
#include "src/chart/plots/Line.h"
#include "src/chart/studies/Study.h"
#include "tests/chart/ChartTestSupport.h"

namespace chart_test {
namespace {

using Kestrolan::Mobile::Util::DecimalNumberFormatter;
using Kestrolan::Mobile::Util::NumberFormatter;

// Lists the names in entry order, so the tests pin the order of the plots as well as their
// presence.
std::string Names(const Plots& plots) {
    std::string out;
    for (const auto& [name, plot] : plots.GetEntries()) out += (out.empty() ? "" : " ") + name;
    return out;
}

// The axes a pane added to one side beyond its padding.
std::vector<std::shared_ptr<Axis>> Added(const Chart& chart, Axis::Orientation side = Axis::Right) {
    // The first axis on a side is the padding and is skipped. The side must hold at least that
    // one, since stepping past the start of an empty list is undefined.
    const auto& all = chart.GetAxes(side).GetAxes();
    return {all.begin() + 1, all.end()};
}

// "(none)" tells a missing legend from one without cells, which gives an empty string. The bar
// separates the names because they can hold spaces and commas, as in "MACD(12, 26)".
std::string LegendNames(const Chart& chart) {
    auto legend = chart.GetLegend();
    if (!legend) return "(none)";
    std::string out;
    for (const auto& [name, cell] : legend->GetCells()) out += (out.empty() ? "" : "|") + name;
    return out;
}

struct Panes : ::testing::Test {
    BarSeries bars = SeededBars(120, 5, false);
    std::shared_ptr<NumberFormatter> formatter = std::make_shared<DecimalNumberFormatter>(2, 2);
    // Shares its name with the class Axis and hides it inside the fixture. Axis::Right and
    // Axis::Top still resolve, because a name before :: is looked up among types and namespaces,
    // not functions.
    std::shared_ptr<ValueAxis> Axis(double lo, double hi) {
        return std::make_shared<ValueAxis>(Axis::Right, Font(), static_cast<int>(0xff868686u), lo, hi, true);
    }
};

TEST_F(Panes, RsiHoldsItsLevelsShadingAndOptionalTagAndLegend) {
    // Closes that swing, so the RSI goes beyond both levels.
    auto swing = std::make_shared<Timeseries>();
    // One swing takes 40 bars, so prices run one way for about 20 bars at a time, longer than the
    // RSI's 14. The 120 bars hold three full swings between 90 and 110.
    for (int i = 0; i < 120; ++i) swing->Add(100 + 10 * std::sin(i * 2 * M_PI / 40));
    Kestrolan::Mobile::Util::RSI rsi(swing, 14);
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "annotations and legends" : "neither");
        auto axis = Axis(0, 100);
        RSIChart chart(rsi, axis, formatter, static_cast<int>(0xFFFF0000u), static_cast<int>(0xFF66A407u), 70, 30, on,
                       on);
        // Plots and selections are the same in both passes. The flags change only the tag on the
        // right and the legend on top.
        EXPECT_EQ(Names(*chart.GetPlots()), "OVERBOUGHTSPREAD OVERSOLDSPREAD OVERBOUGHT OVERSOLD RSI");
        EXPECT_EQ(Names(*chart.GetSelections()), "RSISC RSISD");
        const auto added = Added(chart);
        ASSERT_EQ(added.size(), on ? 2u : 1u);
        // The pane must hold the very axis it was given, ahead of any tag, so pointers are
        // compared.
        EXPECT_EQ(added[0], axis);
        EXPECT_EQ(Added(chart, Axis::Top).size(), on ? 1u : 0u) << "the legend";
        if (on) {
            auto tag = std::dynamic_pointer_cast<PriceTag>(added[1]);
            ASSERT_TRUE(tag);
            EXPECT_EQ(tag->GetPlot(), chart.GetPlot("RSI"));
            EXPECT_EQ(LegendNames(chart), "RSI(14)");
        } else {
            EXPECT_EQ(chart.GetLegend(), nullptr);
        }
        auto over = std::dynamic_pointer_cast<SingleValueLine>(chart.GetPlot("OVERBOUGHT"));
        auto under = std::dynamic_pointer_cast<SingleValueLine>(chart.GetPlot("OVERSOLD"));
        ASSERT_TRUE(over && under);
        EXPECT_EQ(over->GetValue(), 70);
        EXPECT_EQ(under->GetValue(), 30);
        // Shaded only beyond the levels: green with half alpha below 30, red above 70. Every
        // outline of a colour lies on its side of its level line (y grows downwards).
        chart.SetView(Rectangle(0, 0, 399, 199));
        RecordingRenderer r;
        chart.GetPlot("OVERBOUGHTSPREAD")->Render(r);
        chart.GetPlot("OVERSOLDSPREAD")->Render(r);
        const float y30 = under->GetY(30), y70 = over->GetY(70);
        int green = 0, red = 0;
        for (const auto& call : r.Only("FillPath")) {
            if (call.rfind("FillPath 00", 0) == 0) continue;  // the clear side: filled, but nothing shows
            // Drops the call name and colour, leaving "x,y" pairs. The green prefix serves for red
            // as well because both colours are eight hex digits long.
            std::istringstream points(call.substr(std::string("FillPath 8066a407 ").size()));
            // Start at opposite extremes so that the first point replaces both.
            float top = kMax, bottom = -kMax;
            for (std::string xy; points >> xy;) {
                const float y = std::stof(xy.substr(xy.find(',') + 1));
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            if (call.rfind("FillPath 8066a407", 0) == 0) {
                ++green;
                // Even the highest point of a green outline has to lie on or under the 30 line,
                // hence the smallest y is tested. Red mirrors this with its largest y against the
                // 70 line. The 0.01 allows for rounding.
                EXPECT_GE(top, y30 - 0.01f) << call;
            } else if (call.rfind("FillPath 80ff0000", 0) == 0) {
                ++red;
                EXPECT_LE(bottom, y70 + 0.01f) << call;
            } else {
                ADD_FAILURE() << call;
            }
        }
        // The checks in the loop pass when nothing is drawn, so the counts prove that both colours
        // really appeared.
        EXPECT_GT(green, 0);
        EXPECT_GT(red, 0);
    }
}

TEST_F(Panes, DmiTagsFollowTheirLinesInOrderAndTheAdxLinesAreOptional) {
    Kestrolan::Mobile::Util::DMI dmi(bars.highs, bars.lows, bars.closes, 14);
    const int plus = static_cast<int>(0xFF7ECA09u), minus = static_cast<int>(0xFFFF211Eu);
    const int adx = static_cast<int>(0xFFD8D8D8u), adxr = static_cast<int>(0xFFFFFF00u);
    // One flag combination with the names expected for it. The tagged list is in the order the
    // tags must follow the value axis, and is empty when annotations are off.
    struct Case {
        bool showADX, showADXR, annotations;
        const char *plots, *selections, *legend;
        std::vector<const char*> tagged;
    };
    // The last row leaves out ADX but keeps ADXR, which must then move up to third place without a
    // gap. The legend shows the period on its first entry alone.
    const Case cases[] = {
        {false, false, false, "DMISPREAD +DMI -DMI", "SL +DMISD -DMISD", "+DMI(14)|-DMI", {}},
        {true, true, true, "DMISPREAD +DMI -DMI ADX ADXR", "SL +DMISD -DMISD ADXSD ADXRSD", "+DMI(14)|-DMI|ADX|ADXR",
         {"+DMI", "-DMI", "ADX", "ADXR"}},
        {false, true, true, "DMISPREAD +DMI -DMI ADXR", "SL +DMISD -DMISD ADXRSD", "+DMI(14)|-DMI|ADXR",
         {"+DMI", "-DMI", "ADXR"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plots);
        auto axis = Axis(dmi.GetMinimum(), dmi.GetMaximum());
        DMIChart chart(dmi, axis, formatter, plus, minus, adx, adxr, static_cast<int>(0x33FFFFFFu), c.showADX,
                       c.showADXR, c.annotations, true);
        EXPECT_EQ(Names(*chart.GetPlots()), c.plots);
        EXPECT_EQ(Names(*chart.GetSelections()), c.selections);
        EXPECT_EQ(LegendNames(chart), c.legend);
        const auto added = Added(chart);
        // The one is the value axis. This has to stop the test on a mismatch, because the loop
        // below indexes added by the number of tags expected.
        ASSERT_EQ(added.size(), 1 + c.tagged.size()) << "value axis and tags";
        // The legend flag is true in all the rows, so the first one shows a legend appearing
        // without any tags.
        EXPECT_EQ(Added(chart, Axis::Top).size(), 1u) << "the legend";
        EXPECT_EQ(added.front(), axis);
        for (std::size_t i = 0; i < c.tagged.size(); ++i) {
            auto tag = std::dynamic_pointer_cast<PriceTag>(added[1 + i]);
            ASSERT_TRUE(tag);
            EXPECT_EQ(tag->GetPlot(), chart.GetPlot(c.tagged[i])) << c.tagged[i];
        }
    }
}

TEST_F(Panes, MacdTagsGoSignalMacdHistogram) {
    // Fast 12, slow 26 and signal 9 come back in the legend text checked at the end.
    Kestrolan::Mobile::Util::MACD macd(bars.closes, 12, 26, 9);
    for (bool on : {false, true}) {
        auto axis = Axis(macd.GetMinimum(), macd.GetMaximum());
        MACDChart chart(macd, axis, formatter, static_cast<int>(0xFFD8D8D8u), static_cast<int>(0xFF0D85FEu),
                        static_cast<int>(0xB37ECA09u), static_cast<int>(0x33FFFFFFu), on, on);
        EXPECT_EQ(Names(*chart.GetPlots()), "MACDSPREAD MACDDIFF MACD SIGNAL");
        EXPECT_EQ(Names(*chart.GetSelections()), "MACDDIFFSC MACDSC SIGNALSC");
        const auto added = Added(chart);
        // Four are the value axis and three tags; with both flags off the value axis is alone.
        ASSERT_EQ(added.size(), on ? 4u : 1u);
        EXPECT_EQ(Added(chart, Axis::Top).size(), on ? 1u : 0u) << "the legend";
        // Without annotations there are no tags to index, and no legend text to read.
        if (!on) continue;
        // The tags run in the reverse of the plot order, which is MACDDIFF, MACD, SIGNAL. The
        // legend has yet another order, with MACD first.
        const char* order[] = {"SIGNAL", "MACD", "MACDDIFF"};
        for (int i = 0; i < 3; ++i) {
            auto tag = std::dynamic_pointer_cast<PriceTag>(added[static_cast<std::size_t>(1 + i)]);
            ASSERT_TRUE(tag);
            EXPECT_EQ(tag->GetPlot(), chart.GetPlot(order[i])) << order[i];
        }
        EXPECT_EQ(LegendNames(chart), "MACD(12, 26)|Signal(9)|Difference");
    }
}

}  // namespace
}  // namespace chart_test
