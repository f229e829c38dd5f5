/*
 * Computes momentum eight values at a time where AVX is available and hands the rest back to the
 * caller by index. HasAvx decides whether MomentumAvx may run; on other builds the pair reports no
 * AVX and does no work.
 */
#include "src/chart/series/MomentumLanes.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace Kestrolan::Mobile::Util {

#if defined(__x86_64__) && defined(__GNUC__)
bool HasAvx() {
    static const bool has = __builtin_cpu_supports("avx");
    return has;
}

// Needs i >= lag, since the first read is at[i - lag]. From i = 3 with n = 20 it writes 3 to 18
// and returns 19.
__attribute__((target("avx"))) std::size_t MomentumAvx(const double* at, double* to, std::size_t i, std::size_t n,
                                                       std::size_t lag, Extremes& extremes) {
    // Both pairs start from the caller's extremes, so merging them back cannot lose an earlier
    // one.
    __m256d maxima0 = _mm256_set1_pd(extremes.maximum), maxima1 = maxima0;
    __m256d minima0 = _mm256_set1_pd(extremes.minimum), minima1 = minima0;
    for (; i + 8 <= n; i += 8) {
        const __m256d v0 = _mm256_sub_pd(_mm256_loadu_pd(at + i), _mm256_loadu_pd(at + i - lag));
        const __m256d v1 = _mm256_sub_pd(_mm256_loadu_pd(at + i + 4), _mm256_loadu_pd(at + i + 4 - lag));
        _mm256_storeu_pd(to + i, v0);
        _mm256_storeu_pd(to + i + 4, v1);
        maxima0 = _mm256_max_pd(v0, maxima0);
        minima0 = _mm256_min_pd(v0, minima0);
        maxima1 = _mm256_max_pd(v1, maxima1);
        minima1 = _mm256_min_pd(v1, minima1);
    }
    double maxima[8], minima[8];
    _mm256_storeu_pd(maxima, maxima0);
    _mm256_storeu_pd(maxima + 4, maxima1);
    _mm256_storeu_pd(minima, minima0);
    _mm256_storeu_pd(minima + 4, minima1);
    for (int k = 0; k < 8; ++k) {
        if (extremes.maximum < maxima[k]) extremes.maximum = maxima[k];
        if (extremes.minimum > minima[k]) extremes.minimum = minima[k];
    }
    return i;
}
#else
bool HasAvx() { return false; }
// Returning i unchanged tells the caller that nothing was written.
std::size_t MomentumAvx(const double*, double*, std::size_t i, std::size_t, std::size_t, Extremes&) { return i; }
#endif

}  // namespace Kestrolan::Mobile::Util
