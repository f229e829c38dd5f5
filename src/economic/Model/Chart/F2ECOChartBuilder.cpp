/*
 * Assembles the chart tree of a release from its series. The value range is worked out first, over
 * all the lines together, so that grid, lines and markers share one scale; the time axes join the
 * finished chart last. buildWithActuals fills the members that the other two methods read, so
 * those cannot run before it. A line without points gets neither a plot nor a legend cell.
 */
#include "src/economic/Model/Chart/F2ECOChartBuilder.h"

#include <cmath>

#include "platform/text/Locale.h"
#include "src/chart/axes/Axis.h"
#include "src/chart/axes/DateTimeAxis.h"
#include "src/chart/charts/Chart.h"
#include "src/chart/charts/MultiChart.h"
#include "src/chart/charts/Plots.h"
#include "src/chart/formatters/ChartTimeLocale.h"
#include "src/chart/formatters/NumberFormatter.h"
#include "src/chart/legends/LegendAxis.h"
#include "src/chart/legends/LegendCell.h"
#include "src/chart/plots/Line.h"
#include "src/chart/series/Timeseries.h"

using namespace Kestrolan::Mobile::UI;
using Kestrolan::Mobile::Util::DecimalNumberFormatter;
using Kestrolan::Mobile::Util::Timeseries;

namespace {

constexpr int kAxisColour = static_cast<int>(0xFF868686);
constexpr int kGridColour = static_cast<int>(0xFF2C2C2C);
constexpr int kActualColour = static_cast<int>(0xFFFFFFFF);
constexpr int kSurveyColour = static_cast<int>(0xFF30C030);
constexpr int kLatestColour = static_cast<int>(0xFFFF0000);
constexpr int kDotFill = static_cast<int>(0xFF0D85FE);
constexpr int kDotOutline = static_cast<int>(0xFF000000);
constexpr int kTagColour = static_cast<int>(0xFFFFFFFF);

// Later steps call methods on the series without checking for null, so a null one is replaced by
// an empty one here.
std::shared_ptr<Timeseries> orEmpty(std::shared_ptr<Timeseries> series) {
    return series ? std::move(series) : std::make_shared<Timeseries>();
}

bool empty(const std::shared_ptr<Timeseries>& series) { return series->IsEmpty(); }

}  // namespace

F2ECOChartBuilder::F2ECOChartBuilder(std::shared_ptr<FontMetrics> font) : mFont(std::move(font)) {}

std::shared_ptr<MultiChart> F2ECOChartBuilder::buildWithActuals(Series actuals, Series surveys, Series latests, Series times) {
    Kestrolan::Mobile::Util::ChartTimeLocale::Set(platform::text::Locale::current().identifier());
    mActuals = orEmpty(std::move(actuals));
    mSurveys = orEmpty(std::move(surveys));
    mLatests = orEmpty(std::move(latests));
    mTimes = orEmpty(std::move(times));
    auto multiChart = std::make_shared<MultiChart>();
    if (auto chart = buildPriceChart()) {
        // addAxesToMultiChart looks the chart up by this same key; if the two differed, it would
        // return early and leave out the time axis and its tag.
        multiChart->AddChart("PRICE", chart, 200);
        chart->AddAxis(std::make_shared<PaddingAxis>(Axis::Bottom, 2.0f));
        chart->AddAxis(std::make_shared<Axis>(Axis::Bottom, mFont, kAxisColour));
    }
    addAxesToMultiChart(*multiChart);
    return multiChart;
}

std::shared_ptr<Chart> F2ECOChartBuilder::buildPriceChart() {
    double minimum = mActuals->GetMinimum();
    double maximum = mActuals->GetMaximum();
    for (const auto& series : {mSurveys, mLatests}) {
        if (empty(series)) continue;
        minimum = std::min(minimum, series->GetMinimum());
        maximum = std::max(maximum, series->GetMaximum());
    }
    // No number at all leaves the extremes at ±the largest double: a range of 0 to 1 instead.
    if (!(minimum <= maximum) || !std::isfinite(maximum - minimum)) {
        // The test above catches a minimum above the maximum, a NaN, for which the comparison is
        // false, and a span too wide for a double, whose difference is infinite. A single value,
        // say 2.5 to 2.5, passes it and keeps its own extremes.
        minimum = 0;
        maximum = 1;
    }
    auto formatter = std::make_shared<DecimalNumberFormatter>(2, 2);
    auto valueAxis = std::make_shared<ValueAxis>(Axis::Right, mFont, kAxisColour, minimum, maximum, true);
    // The axis may settle on other limits than the ones it was given, so they are read back and
    // handed to the grid, lines and markers, which then match its scale.
    const double low = valueAxis->GetMinimum();
    const double high = valueAxis->GetMaximum();
    auto chart = std::make_shared<Chart>();
    chart->AddPlot("GRIDLINES", std::make_shared<Grid>(low, high, kGridColour, nullptr, valueAxis), 0);
    auto legend = std::make_shared<LegendAxis>(mFont, kAxisColour);
    const auto addLine = [&](const char* key, const char* label, int colour, const Series& series, bool markers) {
        if (empty(series)) return;
        auto line = std::make_shared<Line>(colour, series, low, high, 1.0f);
        auto plots = std::make_shared<Plots>();
        plots->Add(key, line);
        chart->AddPlot(key, plots);
        if (markers) {
            chart->AddSelection("PRICESC", std::make_shared<SelectionCrossHairs>(kTagColour, series, low, high));
            chart->AddSelection("PRICESD", std::make_shared<SelectionDot>(kDotFill, kDotOutline, 3.5f, series, low, high));
        }
        legend->AddCell(std::make_shared<SelectedValueOrClose>(label, mFont, formatter, colour, series, line));
    };
    addLine("ACTUAL", "Actual", kActualColour, mActuals, false);
    addLine("SURVEY", "Survey", kSurveyColour, mSurveys, false);
    // This is the only call that asks for markers, so without latest values the chart has neither
    // cross hairs nor a dot, even when the other lines are drawn.
    addLine("LATEST", "Latest", kLatestColour, mLatests, true);
    chart->AddAxis(valueAxis);
    chart->AddAxis(std::make_shared<Axis>(Axis::Bottom, mFont, kAxisColour));
    chart->AddAxis(legend);
    // The layout comes after the last cell has been added, so that it covers all of them.
    legend->DoLayout();
    return chart;
}

void F2ECOChartBuilder::addAxesToMultiChart(MultiChart& multiChart) {
    auto chart = multiChart.GetChart("PRICE");
    if (!chart) return;
    chart->AddAxis(std::make_shared<DateTimeAxis>(Axis::Bottom, mFont, kAxisColour, mTimes));
    chart->AddAxis(std::make_shared<DateTimeTag>(Axis::Bottom, mFont, kTagColour, mTimes));
}
