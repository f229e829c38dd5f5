#pragma once

#include <string>

namespace Kestrolan::Mobile::Util {

// The time locale of every chart's date labels. The chart builder sets it from the user's
// locale; the process's own LC_TIME is never changed, so other threads' time formatting (the
// log writer) is unaffected. Thread-safe.
class ChartTimeLocale {
public:
    // "fr_FR" (or "fr_FR.UTF-8"): the locale with UTF-8 text; an unknown one falls back to
    // "C.UTF-8" (logged once per process).
    static void Set(const std::string& identifier);
    // The identifier in force ("C.UTF-8" until set).
    static std::string Current();
    // strftime under the chart locale; empty when the text does not fit in `capacity`.
    static std::string Format(const char* pattern, const struct tm& fields, std::size_t capacity = 200);
};

}  // namespace Kestrolan::Mobile::Util
