#pragma once

#include <limits>

namespace Kestrolan::Mobile {

// The engine's "no value" markers: NaN is a gap; the largest finite double and its negative
// mean nothing found.
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kMax = std::numeric_limits<double>::max();

}  // namespace Kestrolan::Mobile
