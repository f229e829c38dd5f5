/*
 * Computes moving statistics and smoothings, each a Transform from one series to a new one of the
 * same length. On the common path a period below 1 gives all NaN, Input opens the values without
 * virtual calls, the loop fills storage placed away from them, and Adopt wraps the result with its
 * extremes. Opening places that lack enough input hold NaN, except in EMA, which starts at the
 * first value. Momentum takes its extremes while it writes; the others take them afterwards.
 */
#include "src/chart/series/TimeseriesTransform.h"

#include <cmath>
#include <limits>

#include "src/chart/engine/Numbers.h"
#include "src/chart/series/ExtremeLanes.h"
#include "src/chart/series/MomentumLanes.h"
#include <vector>

#include "src/chart/series/Timeseries.h"

namespace Kestrolan::Mobile::Util {

namespace {

// The input's values without a copy when it stores them all (a constant series is copied out).
class Input {
public:
    // data_ points into the series or into copy_, so the series must outlive this object
    // unchanged, and the object is used where it was built, not copied.
    explicit Input(const Timeseries& series) {
        const int n = series.GetLength();
        size_ = static_cast<std::size_t>(n > 0 ? n : 0);
        if (series.Values().size() == size_) {
            data_ = series.Values().data();
        } else {
            copy_ = ReadValues(series);
            data_ = copy_.data();
        }
    }
    double operator[](std::size_t i) const { return data_[i]; }
    const double* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    std::vector<double> copy_;
    const double* data_ = nullptr;
    std::size_t size_ = 0;
};

std::shared_ptr<Timeseries> AllNaN(int n) {
    return Timeseries::FromValues(SeriesValues(static_cast<std::size_t>(n > 0 ? n : 0), kNaN));
}
}  // namespace

std::shared_ptr<Timeseries> SMA::Transform(const std::shared_ptr<Timeseries>& input) {
    const int len = input->GetLength();
    if (period_ < 1) return AllNaN(len);
    const Input in(*input);
    SeriesValues out = SeriesValuesAwayFrom(in.data(), in.size());
    Extremes extremes;
    const double n = period_;
    // `current` stays NaN until the window is full: period 3 over 1, 2, 3, 4 gives NaN, NaN, 2, 3.
    // The sum gains one value and drops one per step, so the cost does not depend on the period.
    double sum = 0, current = kNaN;
    for (int i = 0; i < len; ++i) {
        if (i >= period_) sum -= in[static_cast<std::size_t>(i - period_)];
        if (std::isnan(sum))
            sum = in[static_cast<std::size_t>(i)];
        else
            sum += in[static_cast<std::size_t>(i)];
        if (i >= period_ - 1) current = sum / n;
        out[static_cast<std::size_t>(i)] = current;
    }
    // The extremes in a pass of their own: inside the loops they would lengthen their chains.
    extremes.TakeAll(out.data(), out.size());
    return Timeseries::Adopt(std::move(out), extremes);
}

std::shared_ptr<Timeseries> EMA::Transform(const std::shared_ptr<Timeseries>& input) {
    const int len = input->GetLength();
    if (period_ < 1) return AllNaN(len);
    // Reading in[0] below needs at least one value.
    if (len <= 0) return std::make_shared<Timeseries>();
    const Input in(*input);
    SeriesValues out = SeriesValuesAwayFrom(in.data(), in.size());
    Extremes extremes;
    // Period 3 gives k = 0.5, so 2, 4, 8 becomes 2, 3, 5.5.
    const double k = 2.0 / (static_cast<double>(period_) + 1.0);
    double previous = in[0];
    out[0] = previous;
    for (std::size_t i = 1; i < in.size(); ++i) {
        // After a NaN the average restarts from the current value, which also passes over leading
        // gaps. Without this, one NaN would spread to the end of the series.
        if (std::isnan(previous)) previous = in[i];
        previous = (1 - k) * previous + k * in[i];
        out[i] = previous;
    }

    // The extremes in a pass of their own: inside the loops they would lengthen their chains.
    extremes.TakeAll(out.data(), out.size());
    return Timeseries::Adopt(std::move(out), extremes);
}

std::shared_ptr<Timeseries> MovingMinimum::Transform(const std::shared_ptr<Timeseries>& input) {
    const int len = input->GetLength();
    if (period_ < 1) return AllNaN(len);
    const Input in(*input);
    SeriesValues out = SeriesValuesAwayFrom(in.data(), in.size());
    Extremes extremes;
    for (int i = 0; i < period_ - 1 && i < len; ++i) out[static_cast<std::size_t>(i)] = kNaN;
    for (int i = period_ - 1; i < len; ++i) {
        double running = kMax;
        for (int j = i - period_ + 1; j <= i; ++j) {
            const double v = in[static_cast<std::size_t>(j)];
            // The order of the comparison matters: a NaN replaces `running` and the next value
            // replaces the NaN, so the result covers the values after the last gap. A window of 1,
            // NaN, 5 gives 5; one that ends in NaN gives NaN.
            running = (running < v) ? running : v;
        }
        out[static_cast<std::size_t>(i)] = running;
    }
    // The extremes in a pass of their own: inside the loops they would lengthen their chains.
    extremes.TakeAll(out.data(), out.size());
    return Timeseries::Adopt(std::move(out), extremes);
}

std::shared_ptr<Timeseries> MovingMaximum::Transform(const std::shared_ptr<Timeseries>& input) {
    const int len = input->GetLength();
    if (period_ < 1) return AllNaN(len);
    const Input in(*input);
    SeriesValues out = SeriesValuesAwayFrom(in.data(), in.size());
    Extremes extremes;
    for (int i = 0; i < period_ - 1 && i < len; ++i) out[static_cast<std::size_t>(i)] = kNaN;
    for (int i = period_ - 1; i < len; ++i) {
        double running = -kMax;
        for (int j = i - period_ + 1; j <= i; ++j) {
            const double v = in[static_cast<std::size_t>(j)];
            // `v` stands on the left so that a NaN acts as in MovingMinimum: a window of 9, NaN, 5
            // gives 5.
            running = (v < running) ? running : v;
        }
        out[static_cast<std::size_t>(i)] = running;
    }
    // The extremes in a pass of their own: inside the loops they would lengthen their chains.
    extremes.TakeAll(out.data(), out.size());
    return Timeseries::Adopt(std::move(out), extremes);
}

std::shared_ptr<Timeseries> MovingStandardDeviation::Transform(const std::shared_ptr<Timeseries>& input) {
    const int len = input->GetLength();
    if (period_ < 1) return AllNaN(len);
    const Input in(*input);
    SeriesValues out = SeriesValuesAwayFrom(in.data(), in.size());
    Extremes extremes;
    const double n = period_;
    double sum = 0, current = kNaN;
    for (int i = 0; i < len; ++i) {
        if (i >= period_) sum -= in[static_cast<std::size_t>(i - period_)];
        sum += in[static_cast<std::size_t>(i)];
        if (i >= period_ - 1) {
            // The sum slides, but the squares are added up afresh about each window's mean, so the
            // cost grows with length times period.
            const double mean = sum / n;
            double squares = 0;
            for (int j = 0; j < period_; ++j) {
                const double d = in[static_cast<std::size_t>(i - j)] - mean;
                squares += d * d;
            }
            // Divides by n, not n - 1: period 2 over 1, 3 has mean 2, squares 2 and result 1.
            current = std::sqrt(squares / n);
        }
        out[static_cast<std::size_t>(i)] = current;
    }
    // The extremes in a pass of their own: inside the loops they would lengthen their chains.
    extremes.TakeAll(out.data(), out.size());
    return Timeseries::Adopt(std::move(out), extremes);
}

std::shared_ptr<Timeseries> Momentum::Transform(const std::shared_ptr<Timeseries>& input) {
    const int len = input->GetLength();
    if (period_ < 1) return AllNaN(len);
    const Input in(*input);
    SeriesValues out = SeriesValuesAwayFrom(in.data(), in.size());
    Extremes extremes;
    // The first period_ places have no value that far back. The loops below start at period_,
    // which keeps i - lag from going below 0.
    for (int i = 0; i < period_ && i < len; ++i) out[static_cast<std::size_t>(i)] = kNaN;
    std::size_t i = static_cast<std::size_t>(period_);
    const std::size_t n = in.size();
    const auto lag = static_cast<std::size_t>(period_);
#if defined(__x86_64__) && defined(__GNUC__)
    // Moves i on until at most 7 values remain, so the SSE2 block is then skipped and the last
    // loop finishes. With period 5 and 30 values, indices 5 to 28 are written here and 29 there.
    if (n >= i + 8 && HasAvx()) i = MomentumAvx(in.data(), out.data(), i, n, lag, extremes);
#endif
#if defined(__SSE2__)
    // Without a chain between values the differences and their extremes take one pass, eight
    // values at a time.
    if (n >= i + 8) {
        const double* at = in.data();
        double* to = out.data();
        ExtremeLanes lanes(extremes);
        for (; i + 8 <= n; i += 8)
            for (int k = 0; k < ExtremeLanes::kPairs; ++k) {
                const std::size_t j = i + 2 * static_cast<std::size_t>(k);
                const __m128d v = _mm_sub_pd(_mm_loadu_pd(at + j), _mm_loadu_pd(at + j - lag));
                _mm_storeu_pd(to + j, v);
                lanes.Take(k, v);
            }
        lanes.MergeInto(extremes);
    }
#endif
    // Does all the work where neither vector form is built. The extremes are taken here as well,
    // since no separate pass follows.
    for (; i < n; ++i) {
        const double v = in[i] - in[i - lag];
        out[i] = v;
        extremes.Take(v);
    }
    return Timeseries::Adopt(std::move(out), extremes);
}

std::shared_ptr<Timeseries> WilderSmooth::Transform(const std::shared_ptr<Timeseries>& input) {
    const int len = input->GetLength();
    if (period_ < 1) return AllNaN(len);
    const Input in(*input);
    SeriesValues out = SeriesValuesAwayFrom(in.data(), in.size());
    Extremes extremes;
    const double n = period_;
    double sum = 0, average = kNaN;
    for (int i = 0; i < len; ++i) {
        if (std::isnan(sum))
            sum = in[static_cast<std::size_t>(i)];
        else
            sum += in[static_cast<std::size_t>(i)];
        // The first average is a plain mean. Later steps add the new value and take out one
        // average in place of the oldest value: period 3 over 3, 6, 9, 12 gives NaN, NaN, 6 and
        // then (18 + 12 - 6) / 3 = 8.
        if (i == period_ - 1) {
            average = sum / n;
        } else if (i > period_ - 1) {
            // This takes out the previous average, so it must come before the average is computed
            // anew.
            sum -= average;
            average = sum / n;
        }
        out[static_cast<std::size_t>(i)] = average;
    }
    // The extremes in a pass of their own: inside the loops they would lengthen their chains.
    extremes.TakeAll(out.data(), out.size());
    return Timeseries::Adopt(std::move(out), extremes);
}

}  // namespace Kestrolan::Mobile::Util
