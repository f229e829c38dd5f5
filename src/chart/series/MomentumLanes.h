#pragma once

// Momentum's differences and their extremes in AVX registers, where the processor has them: the
// three-operand forms need none of the register copies that the SSE2 pass spends on every maximum
// and minimum (they doubled its instructions). In a file of its own, so that the code of the other
// transforms (whose tight loops are sensitive to where they fall) is laid out as without it.

#include <cstddef>

#include "src/chart/series/Timeseries.h"

namespace Kestrolan::Mobile::Util {

// True where the processor and the system run AVX (asked once).
bool HasAvx();

// Writes to[j] = at[j] - at[j - lag] for j from i while eight values remain before n, taking each
// into `extremes` as Extremes::Take would (vmaxpd and vminpd give their second operand, the running
// extreme, when either is NaN or both are equal). Returns the first index not written. Only where
// HasAvx().
std::size_t MomentumAvx(const double* at, double* to, std::size_t i, std::size_t n, std::size_t lag,
                        Extremes& extremes);

}  // namespace Kestrolan::Mobile::Util
