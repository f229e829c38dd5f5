/*
 * Assembles panes from six parallel series and a settings object, each pane being a chart filled
 * with plots, selections, axes and a legend. buildWithOpens stores the series in members that the
 * other methods read, so it has to run before them. It then either stacks price, volume and study
 * panes or hands over to the Bollinger layout, and adds the date axes last. In each pane one value
 * axis is made first, and its limits are passed to the plots, tags and gridlines so that they
 * share a scale. Optional panes come back as null and are left out.
 */
#include "src/chart/builder/F2ChartBuilder.h"

#include <sstream>

#include "platform/app/Device.h"
#include "platform/text/Locale.h"
#include "src/chart/axes/DateTimeAxis.h"
#include "src/chart/axes/PriceTag.h"
#include "src/chart/builder/MACalculator.h"
#include "src/chart/charts/MultiChart.h"
#include "src/chart/charts/Plots.h"
#include "src/chart/charts/StudyCharts.h"
#include "src/chart/formatters/ChartTimeLocale.h"
#include "src/chart/formatters/NumberFormatter.h"
#include "src/chart/legends/LegendAxis.h"
#include "src/chart/legends/LegendCell.h"
#include "src/chart/plots/ChangeDisplayer.h"
#include "src/chart/plots/DiscretePlot.h"
#include "src/chart/plots/Line.h"
#include "src/chart/plots/StudyOverlays.h"
#include "src/chart/series/Timeseries.h"
#include "src/chart/series/TimeseriesTransform.h"
#include "src/chart/settings/F2ChartSettings.h"
#include "src/chart/settings/MovingAverage.h"
#include "src/chart/studies/Study.h"

using namespace Kestrolan::Mobile::UI;
namespace Util = Kestrolan::Mobile::Util;

namespace {
constexpr int kBuilderWhite = -1;
constexpr int kBuilderGrey = static_cast<int>(0xFF868686u);
constexpr int kBuilderBlue = static_cast<int>(0xFF0D85FEu);
constexpr int kBuilderBlack = static_cast<int>(0xFF000000u);
// Colours for moving averages, used in order. addMovingAverages wraps its index at 4, so a change
// to the number of entries has to be made there too.
const int kPalette[] = {static_cast<int>(0xFFF303FCu), static_cast<int>(0xFF66A407u), static_cast<int>(0xFFFCD14Cu),
                        static_cast<int>(0xFF0055FEu)};

// Stream output drops trailing zeros, so 2.0 becomes "2" and 2.5 stays "2.5", where std::to_string
// would give "2.000000" in a legend name.
std::string Multiplier(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
}  // namespace

F2ChartBuilder::F2ChartBuilder(std::shared_ptr<F2ChartSettings> settings, std::shared_ptr<FontMetrics> fontMetrics)
    : mSettings(std::move(settings)), mFont(std::move(fontMetrics)) {}

// Callers read the minimum and maximum back from the returned axis instead of reusing the numbers
// they passed in. Plots and gridlines then follow the range the axis holds, even if that differs
// from the request.
F2ChartBuilder::AxisPtr F2ChartBuilder::MakeValueAxis(double minimum, double maximum, bool allowNegative) const {
    return std::make_shared<ValueAxis>(static_cast<Axis::Orientation>(mAxisOrientation), mFont, kBuilderGrey, minimum,
                                       maximum, allowNegative);
}

F2ChartBuilder::FormatterPtr F2ChartBuilder::MakeFormatter() const {
    return std::make_shared<Util::DecimalNumberFormatter>(mSettings->displayMinDP, mSettings->displayMaxDP);
}

std::shared_ptr<Axis> F2ChartBuilder::MakePaneRule() const { return std::make_shared<Axis>(Axis::Bottom, mFont, kBuilderGrey); }

// Takes its limits from the axis, so the axis must exist before this is called. Does nothing when
// gridlines are switched off, which lets callers call it without a test.
void F2ChartBuilder::AddGridlines(const ChartPtr& chart, const AxisPtr& axis) const {
    if (!mSettings->showGridlines) return;
    chart->AddPlot("GRIDLINES",
                   std::make_shared<Grid>(axis->GetMinimum(), axis->GetMaximum(), static_cast<int>(0xFF2C2C2Cu),
                                          nullptr, axis),
                   0);
}

// Adds the six cells in display order. With ohlc true, open, high and low are given the stored
// series as well as the plot; with false they get the plot alone, so mOpens, mHighs and mLows may
// then be null. The close cell is given mCloses in both cases.
void F2ChartBuilder::AddPriceCells(const std::shared_ptr<LegendAxis>& legend, const FormatterPtr& formatter,
                                   const std::shared_ptr<Plot>& plot, bool ohlc) const {
    if (ohlc) {
        legend->AddCell(std::make_shared<SelectedValueOrOpen>("Open", mFont, formatter, kBuilderWhite, mOpens, plot));
        legend->AddCell(std::make_shared<SelectedValueOrHigh>("High", mFont, formatter, kBuilderWhite, mHighs, plot));
        legend->AddCell(std::make_shared<SelectedValueOrLow>("Low", mFont, formatter, kBuilderWhite, mLows, plot));
    } else {
        legend->AddCell(std::make_shared<OpenCell>("Open", mFont, formatter, kBuilderWhite, plot));
        legend->AddCell(std::make_shared<HighCell>("High", mFont, formatter, kBuilderWhite, plot));
        legend->AddCell(std::make_shared<LowCell>("Low", mFont, formatter, kBuilderWhite, plot));
    }
    legend->AddCell(std::make_shared<SelectedValueOrClose>("Close", mFont, formatter, kBuilderWhite, mCloses, plot));
    legend->AddCell(std::make_shared<NetChangeLegendCell>("Net Change", mFont, formatter, kBuilderWhite, plot));
    legend->AddCell(std::make_shared<PercentChangeLegendCell>("% Change", mFont, formatter, kBuilderWhite, plot));
}

// Closes off a pane at the bottom: 2 units of padding when legends are shown, 10 when they are
// not, then a rule. The panes passed in already have a rule of their own, so they end up with two.
// Call it after the pane's other axes and legend have been added, because it is meant to come
// last.
void F2ChartBuilder::AddFrame(const ChartPtr& chart) const {
    chart->AddAxis(std::make_shared<PaddingAxis>(Axis::Bottom, mSettings->showLegends ? 2.0f : 10.0f));
    chart->AddAxis(MakePaneRule());
}

bool F2ChartBuilder::CanDrawOHLCChart(const Series& opens, const Series& highs, const Series& lows,
                                      const Series& closes) {
    // The null test must come first, since the lines after it dereference the series.
    if (!opens || !highs || !lows || !closes) return false;
    // Highs equal to lows leave no range to draw, as when a feed repeats one price in both fields.
    if (*highs == *lows) return false;
    // One nonzero limit in either series is enough. If highs and lows both run from 0 to 0 there
    // are no prices in them, and the caller falls back to a line.
    return highs->GetMinimum() != 0 || highs->GetMaximum() != 0 || lows->GetMinimum() != 0 || lows->GetMaximum() != 0;
}

F2ChartBuilder::MultiChartPtr F2ChartBuilder::buildWithOpens(const Series& opens, const Series& highs,
                                                             const Series& lows, const Series& closes,
                                                             const Series& volume, const Series& times, int, int) {
    Util::ChartTimeLocale::Set(platform::text::Locale::current().identifier());
    // The build methods take their data from these members, not from arguments, so all six are set
    // before any pane is built.
    mOpens = opens;
    mHighs = highs;
    mLows = lows;
    mCloses = closes;
    mVolumes = volume;
    mTimes = times;
    MultiChartPtr result;
    // Study 3 needs a layout of its own, because its bands are drawn in the price pane and its
    // derived series may fill further panes. The other studies fit in a single "STUDY" pane.
    if (mSettings->study == 3) {
        result = buildBollingerBandChart();
    } else {
        result = std::make_shared<MultiChart>();
        // Panes are added in the order price, volume, study. A builder that returns null adds no
        // pane and takes no weight. AddFrame is left out for the price pane, which is given the
        // date axes later on devices other than a Pad.
        if (auto price = buildPriceChart()) result->AddChart("PRICE", price, mSettings->chartWeight);
        if (auto volumePane = buildVolumeChart()) {
            AddFrame(volumePane);
            result->AddChart("VOLUME", volumePane, mSettings->studyWeight);
        }
        if (auto studyPane = buildStudy()) {
            AddFrame(studyPane);
            result->AddChart("STUDY", studyPane, mSettings->studyWeight);
        }
    }
    // Has to follow the pane building, as it looks panes up by name.
    addAxesToMultiChart(result);
    return result;
}

// On a Pad the date axis and its tag belong to the whole stack; elsewhere they go into the price
// pane, and the study pane gets an extra rule. Both are built from mTimes, so that must be set by
// then.
void F2ChartBuilder::addAxesToMultiChart(const MultiChartPtr& multiChart) {
    auto dateAxis = std::make_shared<DateTimeAxis>(Axis::Bottom, mFont, kBuilderGrey, mTimes);
    auto dateTag = std::make_shared<DateTimeTag>(Axis::Bottom, mFont, kBuilderWhite, mTimes);
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        multiChart->AddAxis(dateAxis);
        multiChart->AddAxis(dateTag);
        return;
    }
    if (auto price = multiChart->GetChart("PRICE")) {
        price->AddAxis(dateAxis);
        price->AddAxis(dateTag);
    }
    // A layout with no pane of this name, such as the Bollinger one, gets no extra rule.
    if (auto study = multiChart->GetChart("STUDY")) study->AddAxis(MakePaneRule());
}

// Chart types 1 and 2 go to buildPriceOHLC if the four series allow it. Any other type, or series
// that fail the check, gives a line of closes, so mCloses must be non-null even when the rest is
// missing.
F2ChartBuilder::ChartPtr F2ChartBuilder::buildPriceChart() {
    if ((mSettings->chartType == 1 || mSettings->chartType == 2) && CanDrawOHLCChart(mOpens, mHighs, mLows, mCloses))
        return buildPriceOHLC();
    auto formatter = MakeFormatter();
    auto axis = MakeValueAxis(mCloses->GetMinimum(), mCloses->GetMaximum());
    const double lo = axis->GetMinimum(), hi = axis->GetMaximum();
    auto chart = std::make_shared<Chart>();
    AddGridlines(chart, axis);
    // Gradient and line are grouped so that the chart holds them as one plot named "LINE". The tag
    // below is given the line itself, not the group, since it reads its values from a single plot.
    auto group = std::make_shared<Plots>();
    group->Add("GRADIENT", std::make_shared<Gradient>(static_cast<int>(0xFF1A1E24u), static_cast<int>(0xFF434548u),
                                                      mCloses, lo, hi));
    auto line = std::make_shared<Line>(kBuilderWhite, mCloses, lo, hi, 1.0f);
    group->Add("LINE", line);
    chart->AddPlot("LINE", group);
    auto tag = std::make_shared<PriceTag>(Axis::Right, mFont, kBuilderWhite, lo, hi, line, formatter);
    chart->AddSelection("PRICESC", std::make_shared<SelectionCrossHairs>(kBuilderWhite, mCloses, lo, hi));
    chart->AddSelection("PRICESD", std::make_shared<SelectionDot>(kBuilderBlue, kBuilderBlack, 3.5f, mCloses, lo, hi));
    // This object has two roles: it is a selection on the chart, and it is also the plot behind
    // the legend's price cells. In buildPriceOHLC the candles or bars take the second role.
    auto change = std::make_shared<ChangeDisplayer>(kBuilderBlack, mCloses, lo, hi, mFont, formatter, mTimes);
    chart->AddSelection("COMPARISON", change);
    chart->AddAxis(axis);
    chart->AddAxis(MakePaneRule());
    auto legend = std::make_shared<LegendAxis>(mFont, kBuilderGrey);
    AddPriceCells(legend, formatter, change, false);
    // The legend must be on the chart before addMovingAverages runs, because that method finds it
    // through GetLegend. Added later, it would have no cells for the averages.
    if (mSettings->showLegends) chart->AddAxis(legend);
    addOnPriceStudies(chart, axis);
    addMovingAverages(chart, mCloses, axis, formatter);
    // Comes after the moving averages, so the price tag is the last of the tags to be added.
    if (mSettings->showAnnotations) chart->AddAxis(tag);
    return chart;
}

F2ChartBuilder::ChartPtr F2ChartBuilder::buildPriceOHLC() {
    auto formatter = MakeFormatter();
    // The value axis is wrapped in a container, and it is the container that goes on the chart.
    // Gridlines, plots and studies still take the inner axis, as they need its limits.
    auto container = std::make_shared<MultipleAxisAxis>(Axis::Right);
    // The scale runs from the lowest low to the highest high, so whole bars fit. With lows from 98
    // to 103 and highs from 101 to 107, the axis is asked for 98 to 107.
    auto axis = MakeValueAxis(mLows->GetMinimum(), mHighs->GetMaximum());
    container->AddAxis(axis);
    const double lo = axis->GetMinimum(), hi = axis->GetMaximum();
    auto chart = std::make_shared<Chart>();
    std::shared_ptr<Ohlc> main;
    // Type 1 gives candles and anything else gives bars; buildPriceChart sends only 1 or 2 here.
    if (mSettings->chartType == 1)
        main = std::make_shared<Candles>(0x00000000, kBuilderWhite, kBuilderWhite, kBuilderBlue, kBuilderWhite, kBuilderBlue, mOpens, mHighs, mLows,
                                         mCloses, lo, hi);
    else
        main = std::make_shared<Bars>(kBuilderWhite, kBuilderWhite, mOpens, mHighs, mLows, mCloses, lo, hi);
    auto tag = std::make_shared<PriceTag>(Axis::Right, mFont, kBuilderWhite, lo, hi, main, formatter);
    AddGridlines(chart, axis);
    chart->AddPlot("OHLC", main);
    chart->AddSelection("PRICESC", std::make_shared<SelectionCrossHairs>(kBuilderWhite, mCloses, lo, hi));
    chart->AddSelection("PRICESD", std::make_shared<SelectionDot>(kBuilderBlue, kBuilderBlack, 3.5f, mCloses, lo, hi));
    chart->AddSelection("COMPARISON", std::make_shared<ChangeDisplayer>(kBuilderBlack, mCloses, lo, hi, mFont, formatter, mTimes));
    chart->AddAxis(container);
    chart->AddAxis(MakePaneRule());
    auto legend = std::make_shared<LegendAxis>(mFont, kBuilderGrey);
    AddPriceCells(legend, formatter, main, true);
    if (mSettings->showLegends) chart->AddAxis(legend);
    addOnPriceStudies(chart, axis);
    addMovingAverages(chart, mCloses, axis, formatter);
    if (mSettings->showAnnotations) chart->AddAxis(tag);
    return chart;
}

// Builds a bare pane for any non-null series. It adds no legend, tag or frame;
// buildBollingerBandChart adds the legend and frame to the panes it gets from here.
F2ChartBuilder::ChartPtr F2ChartBuilder::buildLineChartWithTimeseries(const Series& series) {
    auto axis = MakeValueAxis(series->GetMinimum(), series->GetMaximum());
    const double lo = axis->GetMinimum(), hi = axis->GetMaximum();
    auto chart = std::make_shared<Chart>();
    chart->AddPlot("LINE", std::make_shared<Line>(kBuilderWhite, series, lo, hi, 1.0f));
    chart->AddSelection("LINESC", std::make_shared<SelectionCrossHairs>(kBuilderWhite, series, lo, hi));
    chart->AddAxis(axis);
    chart->AddAxis(MakePaneRule());
    AddGridlines(chart, axis);
    return chart;
}

F2ChartBuilder::ChartPtr F2ChartBuilder::buildVolumeChart() {
    // A maximum of 1 or less counts as no volume, so a series of zeros yields no pane. Writing the
    // test as a negated comparison also turns away a NaN maximum, for which a plain "<= 1" would
    // be false.
    if (!mSettings->showVolume || !mVolumes || !(mVolumes->GetMaximum() > 1)) return nullptr;
    // Volume has its own format with 0 to 2 decimals; the settings' decimal places are for prices.
    auto formatter = std::make_shared<Util::DecimalNumberFormatter>(0, 2);
    auto axis = MakeValueAxis(mVolumes->GetMinimum(), mVolumes->GetMaximum(), false);
    const double lo = axis->GetMinimum(), hi = axis->GetMaximum();
    auto chart = std::make_shared<Chart>();
    auto histogram = std::make_shared<Histogram>(kBuilderGrey, mVolumes, lo, hi);
    chart->AddPlot("VOLUME", histogram);
    auto tag = std::make_shared<PriceTag>(Axis::Right, mFont, kBuilderWhite, lo, hi, histogram, formatter);
    chart->AddSelection("VOLUMEHILITE", std::make_shared<HistogramHilite>(kBuilderWhite, mVolumes, lo, hi));
    chart->AddSelection("SC", std::make_shared<SelectionCrossHairs>(kBuilderWhite, mVolumes, lo, hi));
    chart->AddAxis(axis);
    chart->AddAxis(MakePaneRule());
    // The period is fixed at 15 and repeated in the legend name below, so change both together.
    // The average is drawn with the histogram's limits, which keeps it level with the bars it
    // summarises.
    auto average = Util::SMA(15).Transform(mVolumes);
    chart->AddPlot("VOLUME_MA", std::make_shared<Line>(kBuilderBlue, average, lo, hi));
    auto legend = std::make_shared<LegendAxis>(mFont, kBuilderGrey);
    legend->AddCell(std::make_shared<LegendCell>("VOLUME", mFont, mVolumes, formatter, kBuilderGrey, false));
    legend->AddCell(std::make_shared<LegendCell>("SMA(15)", mFont, average, formatter, kBuilderBlue, false));
    if (mSettings->showLegends) chart->AddAxis(legend);
    if (mSettings->showAnnotations) chart->AddAxis(tag);
    AddGridlines(chart, axis);
    return chart;
}

// Returns null for any study without a pane here, including 3, which buildWithOpens handles before
// reaching this point. Each case must set both chart and axis, because the shared code after the
// switch uses them. Legends and tags are left to the study charts, which receive the two flags.
F2ChartBuilder::ChartPtr F2ChartBuilder::buildStudy() {
    auto formatter = MakeFormatter();
    const auto& s = *mSettings;
    ChartPtr chart;
    AxisPtr axis;
    switch (s.study) {
        case 1: {
            Util::MACD study(mCloses, s.macdFastPeriod, s.macdSlowPeriod, s.macdSignalPeriod);
            axis = MakeValueAxis(study.GetMinimum(), study.GetMaximum());
            chart = std::make_shared<MACDChart>(study, axis, formatter, static_cast<int>(0xFFD8D8D8u), kBuilderBlue,
                                                static_cast<int>(0xB37ECA09u), static_cast<int>(0x33FFFFFFu),
                                                s.showAnnotations, s.showLegends);
            break;
        }
        case 2: {
            Util::DMI study(mHighs, mLows, mCloses, s.dmiPeriod);
            axis = MakeValueAxis(study.GetMinimum(), study.GetMaximum());
            chart = std::make_shared<DMIChart>(study, axis, formatter, static_cast<int>(0xFF7ECA09u),
                                               static_cast<int>(0xFFFF211Eu), static_cast<int>(0xFFD8D8D8u),
                                               static_cast<int>(0xFFFFFF00u), static_cast<int>(0x33FFFFFFu),
                                               s.dmiShowADX, s.dmiShowADXR, s.showAnnotations, s.showLegends);
            break;
        }
        case 4: {
            Util::RSI study(mCloses, s.rsiPeriod);
            // RSI is bounded by definition, so the scale is fixed at 0 to 100 instead of following
            // the data. The overbought and oversold levels then keep their height from one
            // security to the next.
            axis = MakeValueAxis(0, 100);
            chart = std::make_shared<RSIChart>(study, axis, formatter, static_cast<int>(0xFFFF0000u),
                                               static_cast<int>(0xFF66A407u), s.rsiOverBought, s.rsiOverSold,
                                               s.showAnnotations, s.showLegends);
            break;
        }
        default: return nullptr;
    }
    chart->AddAxis(MakePaneRule());
    AddGridlines(chart, axis);
    return chart;
}

// Both overlays are computed and added on every call but hidden first, so they are present on the
// chart under their names without being shown. They are given the price axis and so share its
// scale.
void F2ChartBuilder::addOnPriceStudies(const ChartPtr& chart, const AxisPtr& axis) {
    if (!chart) return;
    Util::Ichimoku ichimoku(mHighs, mLows, 9, 26);
    auto ichimokuPlot = std::make_shared<IchimokuPlot>(ichimoku, axis);
    ichimokuPlot->Hide();
    chart->AddPlot("ICHIMOKU", ichimokuPlot);
    Util::FibonacciRetracement fibonacci(mCloses);
    auto fibonacciPlot = std::make_shared<FibonaciRetracementPlot>(fibonacci, axis, mFont);
    fibonacciPlot->Hide();
    chart->AddPlot("FIBONACCI", fibonacciPlot);
}

// Chooses the calculator and its matching list of periods: 1 for simple, 2 for exponential, and no
// averages for any other value. The temporary calculator lives until the call ends, which is long
// enough because the other overload uses it only while it runs.
void F2ChartBuilder::addMovingAverages(ChartPtr chart, const Series& source, const AxisPtr& axis,
                                       FormatterPtr formatter) {
    if (mSettings->movingAverages == 1)
        addMovingAverages(chart, source, axis, formatter, mSettings->simpleMovingAverages(), SMACalculator());
    else if (mSettings->movingAverages == 2)
        addMovingAverages(chart, source, axis, formatter, mSettings->exponentialMovingAverages(), EMACalculator());
}

void F2ChartBuilder::addMovingAverages(ChartPtr chart, const Series& source, const AxisPtr& axis,
                                       FormatterPtr formatter, const std::vector<std::shared_ptr<MovingAverage>>& periods,
                                       const MACalculator& calculator) {
    // The averages use the price axis's limits, not their own, so that they line up with the
    // prices they are drawn over.
    const double lo = axis->GetMinimum(), hi = axis->GetMaximum();
    std::size_t index = 0;
    for (const auto& ma : periods) {
        const int p = ma->period();
        auto series = calculator.Calculate(source, p);
        const std::string name = calculator.GetDisplayName(p);
        const int colour = kPalette[index];
        auto line = std::make_shared<Line>(colour, series, lo, hi, 1.0f);
        chart->AddPlot(name, line);
        // With legends switched off the chart has none, the cast gives null and the cell is
        // skipped, while the line is still drawn.
        if (auto legend = std::dynamic_pointer_cast<LegendAxis>(chart->GetLegend()))
            legend->AddCell(std::make_shared<LegendCell>(name, mFont, series, formatter, colour, false));
        if (mSettings->showAnnotations)
            chart->AddAxis(std::make_shared<PriceTag>(Axis::Right, mFont, colour, lo, hi, line, formatter));
        // Colours repeat after four: the averages take 0, 1, 2, 3 and the fifth goes back to 0,
        // which keeps the palette lookup in range.
        index = (index + 1) % 4;
    }
}

// One study object feeds the price pane and the derived panes, so the bands are calculated once.
// This layout does not call addOnPriceStudies or addMovingAverages, so those overlays are absent
// from it.
F2ChartBuilder::MultiChartPtr F2ChartBuilder::buildBollingerBandChart() {
    auto multi = std::make_shared<MultiChart>();
    const auto& s = *mSettings;
    Util::BollingerBands study(mCloses, s.bollingerBandPeriod, s.bollingerBandUpperBandMultiplier,
                               s.bollingerBandLowerBandMultiplier);
    multi->AddChart("PRICE", buildBollingerBandPriceChart(&study), s.chartWeight);
    if (auto volume = buildVolumeChart()) {
        AddFrame(volume);
        multi->AddChart("VOLUME", volume, s.studyWeight);
    }
    // Expects index 3 for bandwidth or 4 for percent B; any index other than 3 would be filed
    // under "%B". The legend goes on before AddFrame, so the padding and closing rule come after
    // it. The lambda captures locals by reference and must not outlive this method.
    auto derived = [&](std::size_t index, const char* name) {
        auto pane = buildLineChartWithTimeseries(study.GetSeries(index));
        auto legend = std::make_shared<LegendAxis>(mFont, kBuilderGrey);
        legend->AddCell(std::make_shared<LegendCell>(name, mFont, study.GetSeries(index), MakeFormatter(), kBuilderWhite, false));
        if (s.showLegends) pane->AddAxis(legend);
        AddFrame(pane);
        multi->AddChart(index == 3 ? "BOLLW" : "%B", pane, s.studyWeight);
    };
    if (s.bollingerBandShowBandwidth) derived(3, "BollW");
    if (s.bollingerBandShowPercentB) derived(4, "%B");
    return multi;
}

F2ChartBuilder::ChartPtr F2ChartBuilder::buildBollingerBandPriceChart(Util::BollingerBands* study) {
    const auto& s = *mSettings;
    // The scale comes from the study, not from the closes or from the lows and highs, and the
    // price plot is drawn on that same scale.
    auto axis = MakeValueAxis(study->GetMinimum(), study->GetMaximum());
    const double lo = axis->GetMinimum(), hi = axis->GetMaximum();
    auto bands = std::make_shared<BollingerBandPlot>(*study, axis);
    if (!s.bollingerBandShowShading) bands->Hide("BOLLSPREAD");
    auto chart = std::make_shared<Chart>();
    chart->AddPlot("BANDS", bands);
    std::shared_ptr<Plot> main;
    bool ohlc = false;
    // Any nonzero type may draw bars or candles here: 2 gives bars and the rest give candles. If
    // the series fail the check, a line of closes is used and ohlc stays false, so the legend
    // cells below match the plot that was really made.
    if (s.chartType != 0 && CanDrawOHLCChart(mOpens, mHighs, mLows, mCloses)) {
        ohlc = true;
        if (s.chartType == 2)
            main = std::make_shared<Bars>(kBuilderWhite, kBuilderWhite, mOpens, mHighs, mLows, mCloses, lo, hi);
        else
            main = std::make_shared<Candles>(0x00000000, kBuilderWhite, kBuilderWhite, kBuilderBlue, kBuilderWhite, kBuilderBlue, mOpens, mHighs, mLows,
                                             mCloses, lo, hi);
        chart->AddPlot("OHLC", main);
    } else {
        main = std::make_shared<Line>(kBuilderWhite, mCloses, lo, hi, 1.0f);
        chart->AddPlot("LINE", main);
    }
    chart->AddSelection("PRICESC", std::make_shared<SelectionCrossHairs>(kBuilderWhite, mCloses, lo, hi));
    chart->AddSelection("PRICESD", std::make_shared<SelectionDot>(kBuilderBlue, kBuilderBlack, 3.5f, mCloses, lo, hi));
    auto formatter = MakeFormatter();
    auto legend = std::make_shared<LegendAxis>(mFont, kBuilderGrey);
    AddPriceCells(legend, formatter, main, ohlc);
    AddGridlines(chart, axis);
    // The names take the multipliers and period from the study itself, so they describe what was
    // calculated: an upper multiplier of 2 gives "UBB(2)". Series 1 is the upper band, 0 the
    // middle average and 2 the lower band.
    legend->AddCell(std::make_shared<LegendCell>("UBB(" + Multiplier(study->GetUpperMultiplier()) + ")", mFont,
                                                 study->GetSeries(1), formatter, static_cast<int>(0xFFB22AEBu), false));
    legend->AddCell(std::make_shared<LegendCell>("BollMA(" + std::to_string(study->GetPeriod()) + ")", mFont,
                                                 study->GetSeries(0), formatter, kBuilderGrey, false));
    legend->AddCell(std::make_shared<LegendCell>("LBB(" + Multiplier(study->GetLowerMultiplier()) + ")", mFont,
                                                 study->GetSeries(2), formatter, static_cast<int>(0xFF7ECA09u), false));
    if (s.showLegends) chart->AddAxis(legend);
    chart->AddAxis(axis);
    if (s.showAnnotations) chart->AddAxis(std::make_shared<PriceTag>(Axis::Right, mFont, kBuilderWhite, lo, hi, main, formatter));
    chart->AddAxis(MakePaneRule());
    return chart;
}
