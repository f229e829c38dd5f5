/*
 * Builds and joins bundles of six parallel bar series; bundles hold their series by shared
 * pointer, so a change made through one is seen by the others that share it.
 */
#include "src/chart/fetch/OHLC.h"

#include <utility>

#include "src/chart/series/Timeseries.h"

namespace Kestrolan::Mobile::Util {

OHLC::OHLC()
    : opens(std::make_shared<Timeseries>()),
      highs(std::make_shared<Timeseries>()),
      lows(std::make_shared<Timeseries>()),
      closes(std::make_shared<Timeseries>()),
      volumes(std::make_shared<Timeseries>()),
      times(std::make_shared<Timeseries>()) {}

OHLC::OHLC(Series o, Series h, Series l, Series c, Series v, Series t)
    : opens(std::move(o)),
      highs(std::move(h)),
      lows(std::move(l)),
      closes(std::move(c)),
      volumes(std::move(v)),
      times(std::move(t)) {}

OHLC::OHLC(OHLC&&) noexcept = default;
OHLC& OHLC::operator=(OHLC&&) noexcept = default;
OHLC::~OHLC() = default;

// Changes the series in place. A missing series in `other` is skipped and a missing one here is
// created, so bundles with gaps can be joined.
OHLC& OHLC::operator+=(const OHLC& other) {
    const std::pair<Series*, const Series*> pairs[] = {{&opens, &other.opens},   {&highs, &other.highs},
                                                       {&lows, &other.lows},     {&closes, &other.closes},
                                                       {&volumes, &other.volumes}, {&times, &other.times}};
    for (const auto& [mine, theirs] : pairs) {
        if (!*theirs) continue;
        if (!*mine) *mine = std::make_shared<Timeseries>();
        // Appending a series to itself would read what it writes.
        if (mine->get() == theirs->get()) {
            // Happens for `b += b`, and when `other` is a copy of this bundle, which has the same
            // series.
            const Timeseries copy = **theirs;
            (*mine)->Append(copy);
        } else {
            (*mine)->Append(**theirs);
        }
    }
    return *this;
}

int OHLC::size() const { return times ? times->GetLength() : 0; }

}  // namespace Kestrolan::Mobile::Util
