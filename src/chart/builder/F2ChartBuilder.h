#pragma once

#include <memory>
#include <vector>

#include "src/chart/axes/Axis.h"

class F2ChartSettings;
class MACalculator;
class MovingAverage;

namespace Kestrolan::Mobile::Util {
class Timeseries;
class NumberFormatter;
class BollingerBands;
}  // namespace Kestrolan::Mobile::Util

namespace Kestrolan::Mobile::UI {
class Chart;
class MultiChart;
class ValueAxis;
class LegendAxis;
class Plot;
}  // namespace Kestrolan::Mobile::UI

// Turns one security's bars and the chart settings into the stacked price, volume and study
// panes ("PRICE", "VOLUME", "STUDY", "BOLLW", "%B"). Made for one build, on the main thread.
class F2ChartBuilder {
public:
    using Series = std::shared_ptr<Kestrolan::Mobile::Util::Timeseries>;
    using ChartPtr = std::shared_ptr<Kestrolan::Mobile::UI::Chart>;
    using MultiChartPtr = std::shared_ptr<Kestrolan::Mobile::UI::MultiChart>;
    using AxisPtr = std::shared_ptr<Kestrolan::Mobile::UI::ValueAxis>;
    using FormatterPtr = std::shared_ptr<Kestrolan::Mobile::Util::NumberFormatter>;

    F2ChartBuilder(std::shared_ptr<F2ChartSettings> settings,
                   std::shared_ptr<Kestrolan::Mobile::UI::FontMetrics> fontMetrics);

    // Sets the chart time locale from the user's locale, then builds. The decimal places are
    // the settings' own (the arguments are kept for callers that pass them).
    MultiChartPtr buildWithOpens(const Series& opens, const Series& highs, const Series& lows, const Series& closes,
                                 const Series& volume, const Series& times, int minDp, int maxDp);
    void addAxesToMultiChart(const MultiChartPtr& multiChart);

    ChartPtr buildPriceChart();
    ChartPtr buildPriceOHLC();
    ChartPtr buildLineChartWithTimeseries(const Series& series);
    ChartPtr buildVolumeChart();
    ChartPtr buildStudy();
    void addOnPriceStudies(const ChartPtr& chart, const AxisPtr& axis);
    void addMovingAverages(ChartPtr chart, const Series& source, const AxisPtr& axis, FormatterPtr formatter);
    void addMovingAverages(ChartPtr chart, const Series& source, const AxisPtr& axis, FormatterPtr formatter,
                           const std::vector<std::shared_ptr<MovingAverage>>& periods, const MACalculator& calculator);
    MultiChartPtr buildBollingerBandChart();
    ChartPtr buildBollingerBandPriceChart(Kestrolan::Mobile::Util::BollingerBands* study);

private:
    // Whether candles or bars can be drawn from the four series.
    static bool CanDrawOHLCChart(const Series& opens, const Series& highs, const Series& lows, const Series& closes);
    AxisPtr MakeValueAxis(double minimum, double maximum, bool allowNegative = true) const;
    FormatterPtr MakeFormatter() const;
    std::shared_ptr<Kestrolan::Mobile::UI::Axis> MakePaneRule() const;
    void AddGridlines(const ChartPtr& chart, const AxisPtr& axis) const;
    void AddPriceCells(const std::shared_ptr<Kestrolan::Mobile::UI::LegendAxis>& legend,
                       const FormatterPtr& formatter, const std::shared_ptr<Kestrolan::Mobile::UI::Plot>& plot,
                       bool ohlc) const;
    void AddFrame(const ChartPtr& chart) const;

    std::shared_ptr<F2ChartSettings> mSettings;
    std::shared_ptr<Kestrolan::Mobile::UI::FontMetrics> mFont;
    Series mOpens, mHighs, mLows, mCloses, mVolumes, mTimes;
    int mAxisOrientation = Kestrolan::Mobile::UI::Axis::Right;
};
