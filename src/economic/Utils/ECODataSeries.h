#pragma once

#include <memory>

namespace Kestrolan::Mobile::Util {
class Timeseries;
}

// The history of a release on one ascending time axis (seconds since 1970 of local midnights):
// point i is timeSeries[i] with the three values at i (NaN before a field's first value).
// Copying shares the series; an empty structure holds four null pointers.
struct ECODataSeries {
    std::shared_ptr<Kestrolan::Mobile::Util::Timeseries> timeSeries;
    std::shared_ptr<Kestrolan::Mobile::Util::Timeseries> surveySeries;
    std::shared_ptr<Kestrolan::Mobile::Util::Timeseries> actualSeries;
    std::shared_ptr<Kestrolan::Mobile::Util::Timeseries> revisedSeries;
};
