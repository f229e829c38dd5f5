#pragma once

// The extremes of a vectorised pass over values: eight lanes in four pairs of SSE2 registers, so
// that no lane waits on the one before. maxpd and minpd give their second operand when either is
// NaN or both are equal, which is exactly the rule of Extremes::Take (a NaN never moves the
// extremes, an equal value changes nothing). Only where SSE2 is there (every x86-64).
#if defined(__SSE2__)
#include <emmintrin.h>

#include "src/chart/series/Timeseries.h"

namespace Kestrolan::Mobile::Util {

class ExtremeLanes {
public:
    static constexpr int kPairs = 4;

    explicit ExtremeLanes(const Extremes& from) {
        for (int k = 0; k < kPairs; ++k) {
            maxima_[k] = _mm_set1_pd(from.maximum);
            minima_[k] = _mm_set1_pd(from.minimum);
        }
    }
    // Two values into the pair `k` (0 to 3).
    void Take(int k, __m128d values) {
        maxima_[k] = _mm_max_pd(values, maxima_[k]);
        minima_[k] = _mm_min_pd(values, minima_[k]);
    }
    void MergeInto(Extremes& into) const {
        double maxima[2 * kPairs], minima[2 * kPairs];
        for (int k = 0; k < kPairs; ++k) {
            _mm_storeu_pd(maxima + 2 * k, maxima_[k]);
            _mm_storeu_pd(minima + 2 * k, minima_[k]);
        }
        for (int i = 0; i < 2 * kPairs; ++i) {
            if (into.maximum < maxima[i]) into.maximum = maxima[i];
            if (into.minimum > minima[i]) into.minimum = minima[i];
        }
    }

private:
    __m128d maxima_[kPairs];
    __m128d minima_[kPairs];
};

}  // namespace Kestrolan::Mobile::Util
#endif
