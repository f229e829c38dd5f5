/*
 * Filters a bundle by time into a new one: copyBar carries each kept bar over, and ConstrainToDays
 * joins the per-day results of FindAllTicksBetween.
 */
#include "src/chart/fetch/TimeseriesUtils.h"

#include "src/chart/fetch/OHLC.h"
#include "src/chart/series/Timeseries.h"

namespace Kestrolan::Mobile::Util::TimeseriesUtils {

namespace {

double valueAt(const OHLC::Series& series, int i) { return series ? series->GetValue(i) : 0.0; }

// Copies bar i of `from` into `to`; the volume only where `from` has one.
void copyBar(const OHLC& from, int i, OHLC& to) {
    // `to` must have all its series, as a default-made OHLC does; a price series missing from
    // `from` reads as 0.
    to.opens->Add(valueAt(from.opens, i));
    to.highs->Add(valueAt(from.highs, i));
    to.lows->Add(valueAt(from.lows, i));
    to.closes->Add(valueAt(from.closes, i));
    if (from.volumes && i < from.volumes->GetLength()) to.volumes->Add(from.volumes->GetValue(i));
    to.times->Add(from.times->GetValue(i));
}

long long timeAt(const OHLC& bundle, int i) { return static_cast<long long>(bundle.times->GetValue(i)); }

}  // namespace

OHLC RemoveOutOfSessionTicks(const OHLC& bundle, const std::vector<Tarvo::Tick::Session>& sessions) {
    if (sessions.empty()) return bundle;
    OHLC result;
    const int n = bundle.size();
    for (int i = 0; i < n; ++i) {
        const long long t = timeAt(bundle, i);
        for (const auto& session : sessions) {
            if (session.sessionStart <= t && t <= session.sessionEnd) {
                copyBar(bundle, i, result);
                // Stops after the first match, so a bar at 200 is copied once when sessions
                // 100-200 and 200-300 both hold it.
                break;
            }
        }
    }
    return result;
}

OHLC FindAllTicksBetween(const OHLC& bundle, long long from, long long to) {
    OHLC result;
    const int n = bundle.size();
    for (int i = 0; i < n; ++i) {
        const long long t = timeAt(bundle, i);
        if (from <= t && t <= to) copyBar(bundle, i, result);
    }
    return result;
}

OHLC ConstrainToDays(const OHLC& bundle, const std::vector<Tarvo::Tick::Session>& sessions, int days) {
    OHLC result;
    int counted = 0;
    for (const auto& session : sessions) {
        if (counted >= days) break;
        OHLC day = FindAllTicksBetween(bundle, session.dayStart, session.dayEnd);
        // Days without bars are not counted. For days = 2 and sessions holding 0, 5 and 7 bars,
        // latest first, the 5 and then the 7 are taken; += puts the older 7 in front, which keeps
        // time ascending.
        if (day.size() == 0) continue;
        result += day;
        ++counted;
    }
    return result;
}

}  // namespace Kestrolan::Mobile::Util::TimeseriesUtils
