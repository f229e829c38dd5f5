#include "src/chart/builder/MACalculator.h"

#include "src/chart/series/Timeseries.h"
#include "src/chart/series/TimeseriesTransform.h"

using Kestrolan::Mobile::Util::Timeseries;

std::string MACalculator::GetDisplayName(int period) const { return stem_ + "(" + std::to_string(period) + ")"; }

std::shared_ptr<Timeseries> SMACalculator::Calculate(std::shared_ptr<Timeseries> series, int period) const {
    return Kestrolan::Mobile::Util::SMA(period).Transform(series);
}

std::shared_ptr<Timeseries> EMACalculator::Calculate(std::shared_ptr<Timeseries> series, int period) const {
    return Kestrolan::Mobile::Util::EMA(period).Transform(series);
}
