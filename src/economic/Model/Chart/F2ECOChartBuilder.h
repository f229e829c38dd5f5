#pragma once

#include <memory>

namespace Kestrolan::Mobile::UI {
class Chart;
class FontMetrics;
class MultiChart;
}  // namespace Kestrolan::Mobile::UI
namespace Kestrolan::Mobile::Util {
class Timeseries;
}

// The release charts' tree: one chart "PRICE" with the lines "ACTUAL" (white), "SURVEY" (green)
// and "LATEST" (red) that have values, the tracking markers on "LATEST", a value axis on the
// right, the legend of the drawn lines on top and the time axis with its tag at the bottom.
// The date labels follow the user's locale through the chart time locale (the process's own
// time locale is left alone). With no number at all the value range is 0 to 1. One build each.
class F2ECOChartBuilder {
public:
    using Series = std::shared_ptr<Kestrolan::Mobile::Util::Timeseries>;

    explicit F2ECOChartBuilder(std::shared_ptr<Kestrolan::Mobile::UI::FontMetrics> font);

    // Null series count as empty.
    std::shared_ptr<Kestrolan::Mobile::UI::MultiChart> buildWithActuals(Series actuals, Series surveys, Series latests, Series times);
    std::shared_ptr<Kestrolan::Mobile::UI::Chart> buildPriceChart();
    void addAxesToMultiChart(Kestrolan::Mobile::UI::MultiChart& multiChart);

private:
    std::shared_ptr<Kestrolan::Mobile::UI::FontMetrics> mFont;
    Series mActuals, mSurveys, mLatests, mTimes;
};
