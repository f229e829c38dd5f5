#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"

class F2ANRChartViewController;
class F2ANRFullscreenChartViewController;
class F2ViewController;

// Opens the full-screen consensus chart from a quote panel: the panel's own screen when it already
// has one (moved to the remembered as-of date, else as it was left), else a new one for the idiom
// from the panel chart's data, window and date, limited to the summary's as-of range. Pushed
// without animation and faded in; counts "ANR_Expand_Chart".
namespace F2ANRFullscreenOpener {

inline constexpr const char* kMetric = "ANR_Expand_Chart";
inline constexpr double kFadeSeconds = 0.5;

struct Request {
    std::shared_ptr<F2ANRFullscreenChartViewController> existing;
    std::string security;
    std::shared_ptr<F2ANRChartViewController> panelChart;
    std::optional<platform::Date> maxDate;
    std::optional<platform::Date> minDate;
    std::optional<platform::Date> cachedAsOfDate;
};

// The screen shown (null when the panel has no chart).
std::shared_ptr<F2ANRFullscreenChartViewController> open(const std::shared_ptr<F2ViewController>& panel, const Request& request);

}  // namespace F2ANRFullscreenOpener
