/*
 * Turns a double into short display text: large values are scaled down and given a letter, then
 * printed with `maximum_` decimals and cut back towards `minimum_`.
 */
#include "src/chart/formatters/NumberFormatter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Kestrolan::Mobile::Util {

DecimalNumberFormatter::DecimalNumberFormatter(int minimum, int maximum)
    : minimum_(std::clamp(minimum, 0, 10)), maximum_(std::clamp(maximum, 0, 10)) {
    if (minimum_ > maximum_) minimum_ = maximum_;
}

std::string DecimalNumberFormatter::Format(double x) {
    if (std::isnan(x)) return "N/A";
    const char* suffix = "";
    if (x > 1e12) {
        suffix = "T";
        x /= 1e12;
    } else if (x > 1e9) {
        suffix = "B";
        x /= 1e9;
    } else if (x > 1e6) {
        suffix = "M";
        x /= 1e6;
    }
    // The longest double has 309 integer digits, so sign, point and ten decimals still fit.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%#.*f", maximum_, x);
    std::string text = buffer;
    const auto point = text.find('.');
    if (point != std::string::npos) {
        const auto last = text.find_last_not_of('0');
        // With minimum 2 and maximum 4, 1.5 prints as 1.5000, counts one significant decimal and
        // is cut to 1.50.
        const int significant = last > point ? static_cast<int>(last - point) : 0;
        if (significant < minimum_)
            text.resize(point + 1 + static_cast<std::size_t>(minimum_));
        else
            text.resize(last + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    return text + suffix;
}

}  // namespace Kestrolan::Mobile::Util
