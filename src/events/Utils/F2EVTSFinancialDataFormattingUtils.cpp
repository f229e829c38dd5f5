/*
 * Writes earnings figures as text and picks their colours. Each public rule first asks isSet
 * whether a figure is real or the marker for a missing one, and only then formats it or looks at
 * its sign.
 */
#include "src/events/Utils/F2EVTSFinancialDataFormattingUtils.h"

#include <cmath>
#include <cstdio>

#include "src/events/Model/F2EVTSEventEarningsRelease.h"

bool F2EVTSFinancialDataFormattingUtils::isSet(double value) {
    // Written as a negated "<=" so that a value that is not a number counts as set: its comparison
    // is false, and the negation makes it true.
    return !(std::fabs(value - kNotSetMarker) <= kNotSetTolerance);
}

std::string F2EVTSFinancialDataFormattingUtils::stringForValueWithoutTrimming(double value) {
    if (!isSet(value)) return "- -";
    // The C locale's point and no grouping, whatever the process's locale: snprintf's "%f" reads
    // the C locale unless someone called setlocale, which nothing in this program does.
    char text[64];
    std::snprintf(text, sizeof text, "%0.3f", value);
    return text;
}

std::string F2EVTSFinancialDataFormattingUtils::stringForValue(double value) {
    if (!isSet(value)) return "- -";
    return trimTrailingZeros(stringForValueWithoutTrimming(value));
}

// Meant for text with a decimal point, which stops the loop: "1.250" gives "1.25" and "100.000"
// gives "100.", but a bare "100" would shrink to "1".
std::string F2EVTSFinancialDataFormattingUtils::trimTrailingZeros(std::string text) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    return text;
}

F2EVTSFigureColor F2EVTSFinancialDataFormattingUtils::colorForValue(double value) {
    return value >= 0 ? F2EVTSFigureColor::Green : F2EVTSFigureColor::Red;
}

F2EVTSFigureColor F2EVTSFinancialDataFormattingUtils::actualColor(const F2EVTSEventEarningsRelease& figures) {
    // Both must be set, or the marker would enter the difference: 1.25 less a missing estimate is
    // about 1000000.23 and would show green. Meeting the estimate exactly gives 0, also green.
    if (isSet(figures.actual) && isSet(figures.estimate)) return colorForValue(figures.actual - figures.estimate);
    return F2EVTSFigureColor::White;
}

F2EVTSFigureColor F2EVTSFinancialDataFormattingUtils::surpriseColor(const F2EVTSEventEarningsRelease& figures) {
    return isSet(figures.surprise) ? colorForValue(figures.surprise) : F2EVTSFigureColor::White;
}

F2EVTSFigureColor F2EVTSFinancialDataFormattingUtils::overallColor(const F2EVTSEventEarningsRelease& figures) {
    if (isSet(figures.actual) && isSet(figures.estimate)) return colorForValue(figures.actual - figures.estimate);
    return defaultOverallColor();
}
