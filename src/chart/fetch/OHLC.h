#pragma once

#include <memory>

namespace Kestrolan::Mobile::Util {

class Timeseries;

// The bars of one security as six parallel series in ascending time: index i of each describes
// the same bar. `volumes` may be shorter than the others in bundles made elsewhere. A bundle
// shares its series: copies see the same values; a moved-from bundle holds empty pointers.
class OHLC {
public:
    using Series = std::shared_ptr<Timeseries>;

    // Six new empty series.
    OHLC();
    OHLC(Series opens, Series highs, Series lows, Series closes, Series volumes, Series times);
    OHLC(const OHLC&) = default;
    OHLC(OHLC&&) noexcept;
    OHLC& operator=(const OHLC&) = default;
    OHLC& operator=(OHLC&&) noexcept;
    ~OHLC();

    // Puts the other bundle's values in front of this bundle's, series by series.
    OHLC& operator+=(const OHLC& other);

    // The number of bars (the length of `times`; 0 without it).
    int size() const;

    Series opens;
    Series highs;
    Series lows;
    Series closes;
    Series volumes;
    Series times;
};

}  // namespace Kestrolan::Mobile::Util
