#pragma once

#include <string>

struct F2EVTSEventEarningsRelease;

// The colours earnings figures are drawn in; the screens map them to the theme's green, red,
// white and gray 2.
enum class F2EVTSFigureColor { Green, Red, White, Gray2 };

// The one rule set by which earnings figures are written and coloured.
class F2EVTSFinancialDataFormattingUtils {
public:
    F2EVTSFinancialDataFormattingUtils() = delete;

    static constexpr double kNotSetMarker = -999998.98;
    static constexpr double kNotSetTolerance = 1.1920928955078125e-07;  // 2^-23

    // Unless within 2^-23 of the marker.
    static bool isSet(double value);
    // "%0.3f" (C locale), or "- -" when not set.
    static std::string stringForValueWithoutTrimming(double value);
    // The above with its trailing zeros dropped ("2.000" reads "2.").
    static std::string stringForValue(double value);
    static std::string trimTrailingZeros(std::string text);

    // Green at 0 and above, red below (and for a value that is not a number).
    static F2EVTSFigureColor colorForValue(double value);
    // By actual − estimate when both are set, else white.
    static F2EVTSFigureColor actualColor(const F2EVTSEventEarningsRelease& figures);
    // By the surprise when set, else white.
    static F2EVTSFigureColor surpriseColor(const F2EVTSEventEarningsRelease& figures);
    // As actualColor, but gray 2 when actual or estimate is not set.
    static F2EVTSFigureColor overallColor(const F2EVTSEventEarningsRelease& figures);
    static F2EVTSFigureColor defaultOverallColor() { return F2EVTSFigureColor::Gray2; }
};
