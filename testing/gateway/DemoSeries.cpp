#include "testing/gateway/DemoSeries.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>

namespace testgateway {

namespace {

std::uint64_t seriesSeed(const std::string& text) { return DemoSeries::seed(text); }
std::uint64_t seriesHash(std::uint64_t value) { return DemoSeries::mix(value); }
double seriesUnit(std::uint64_t hash) { return DemoSeries::unit(hash); }

// The shape of the series: waves around 1.
double seriesWave(std::uint64_t seed, std::int64_t dayIndex) {
    const double phase = seriesUnit(seriesHash(seed)) * 3.14159;
    const double d = static_cast<double>(dayIndex);
    return 1.0 + 0.25 * std::sin(d / 53.0 + phase) + 0.08 * std::sin(d / 11.0 + 2 * phase) +
           0.02 * seriesUnit(seriesHash(seed ^ static_cast<std::uint64_t>(dayIndex)));
}

// The demo's alerted securities, at the prices their alerts quote.
const std::map<std::string, double>& knownPrices() {
    static const std::map<std::string, double> prices = {
        {"ABC US Equity", 100.40}, {"XYZ US Equity", 39.80}, {"DEF LN Equity", 61.25}, {"GHI US Equity", 27.60}};
    return prices;
}

}  // namespace

double DemoSeries::referencePrice(const std::string& security) {
    const auto& known = knownPrices();
    if (const auto it = known.find(security); it != known.end()) return it->second;
    return 20.0 + static_cast<double>(seriesHash(seriesSeed(security) + 1) % 20000) / 100.0;
}

void DemoSeries::Moves::move(const std::string& security, double price) {
    std::lock_guard lock(movesMutex_);
    moves_[security] = Move{price, ++count_};
}

std::optional<DemoSeries::Moves::Move> DemoSeries::Moves::latest(const std::string& security) const {
    std::lock_guard lock(movesMutex_);
    const auto it = moves_.find(security);
    if (it == moves_.end()) return std::nullopt;
    return it->second;
}

double DemoSeries::dayLevel(const std::string& security, std::int64_t dayIndex, std::int64_t today, const Moves* moves) {
    if (moves && dayIndex == lastTradingDay(today))
        if (const auto moved = moves->latest(security)) return moved->price;
    const std::uint64_t seed = seriesSeed(security);
    return referencePrice(security) * seriesWave(seed, dayIndex) / seriesWave(seed, lastTradingDay(today));
}

std::int64_t DemoSeries::lastTradingDay(std::int64_t dayIndex) {
    for (;;) {
        const std::int64_t weekday = ((dayIndex + 4) % 7 + 7) % 7;  // 1970-01-01 was a Thursday; 0 Sunday
        if (weekday != 0 && weekday != 6) return dayIndex;
        --dayIndex;
    }
}

std::int64_t DemoSeries::dayIndexOf(std::int64_t secondsSince1970) {
    return (secondsSince1970 >= 0 ? secondsSince1970 : secondsSince1970 - kDay + 1) / kDay;
}

std::int64_t DemoSeries::todayIndex() {
    using namespace std::chrono;
    return dayIndexOf(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

std::string DemoSeries::money(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

void DemoSeries::step(Walk& walk, const std::string& security, std::int64_t secondsSince1970, const Moves* moves) {
    const std::int64_t today = dayIndexOf(secondsSince1970);
    const std::int64_t trading = lastTradingDay(today);
    const double level = dayLevel(security, trading, today, moves);
    if (walk.steps == 0) {
        walk.state = seriesSeed(security);
        walk.open = std::round(dayLevel(security, lastTradingDay(trading - 1), today) * 100.0) / 100.0;
        walk.last = std::round(level * 100.0) / 100.0;
        walk.high = std::max(walk.open, walk.last);
        walk.low = std::min(walk.open, walk.last);
    }
    if (const auto latest = moves ? moves->latest(security) : std::nullopt; latest && latest->number != walk.move) {
        // The price moved (an alert says where to): the next trade is at that price.
        walk.move = latest->number;
        walk.last = std::max(0.01, std::round(latest->price * 100.0) / 100.0);
        walk.high = std::max(walk.high, walk.last);
        walk.low = std::min(walk.low, walk.last);
        ++walk.steps;
        return;
    }
    walk.state = walk.state * 6364136223846793005ULL + 1442695040888963407ULL;
    const double move = static_cast<double>(static_cast<int>((walk.state >> 33) % 2001) - 1000) / 1000000.0;
    const double moved = std::clamp(walk.last * (1.0 + move), level * 0.995, level * 1.005);
    walk.last = std::max(0.01, std::round(moved * 100.0) / 100.0);
    walk.high = std::max(walk.high, walk.last);
    walk.low = std::min(walk.low, walk.last);
    ++walk.steps;
}

std::uint64_t DemoSeries::seed(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ULL;
    return hash;
}

std::uint64_t DemoSeries::mix(std::uint64_t value) {
    value ^= value >> 33;
    value *= 0xff51afd7ed558ccdULL;
    value ^= value >> 33;
    value *= 0xc4ceb9fe1a85ec53ULL;
    value ^= value >> 33;
    return value;
}

double DemoSeries::unit(std::uint64_t hash) { return static_cast<double>(hash >> 11) / 4503599627370496.0 - 1.0; }

}  // namespace testgateway
