#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace testgateway {

// The one price series of a demo security that every demo service quotes from, so that a person
// can follow one price through the apps: the alerts' texts, the quote line and the quote's
// figures, the chart's bars. A known demo security keeps its reference price as today's close
// (the alerts name it); any other takes one from its name. The days before today move on a few
// slow waves of the name's seed. Pure functions of their arguments; any thread.
class DemoSeries {
public:
    static constexpr std::int64_t kDay = 86400;

    // The price moves of one gateway's demo (a price alert it pushes is a move of the price the
    // alert names): from a move on, the security's last trading day stands at the moved price for
    // every service given the moves, so that the quote opened from the alert shows its price.
    // Thread-safe.
    class Moves {
    public:
        struct Move {
            double price = 0;
            std::uint64_t number = 0;  // 1 for the gateway's first move, and so on
        };
        void move(const std::string& security, double price);
        std::optional<Move> latest(const std::string& security) const;

    private:
        mutable std::mutex movesMutex_;  // guards both below
        std::map<std::string, Move> moves_;
        std::uint64_t count_ = 0;
    };

    // Today's closing level of the security.
    static double referencePrice(const std::string& security);
    // The closing level of the day with this index (days since 1970) when `today` is the index of
    // today: `referencePrice` on the last trading day up to today (the latest of `moves` for the
    // security, when there is one), the waves before and after it.
    static double dayLevel(const std::string& security, std::int64_t dayIndex, std::int64_t today,
                           const Moves* moves = nullptr);
    // The latest weekday (the demo's trading days) on or before the day.
    static std::int64_t lastTradingDay(std::int64_t dayIndex);
    // The day index of a time, in seconds since 1970.
    static std::int64_t dayIndexOf(std::int64_t secondsSince1970);
    // The index of the current day by the wall clock.
    static std::int64_t todayIndex();
    // "100.40".
    static std::string money(double value);

    // The demo's pseudo-random numbers, shared by the services that draw on the series: a name's
    // seed (FNV-1a), a hash's mix (a 64-bit finaliser) and a hash read as a uniform number in
    // [-1, 1).
    static std::uint64_t seed(const std::string& text);
    static std::uint64_t mix(std::uint64_t value);
    static double unit(std::uint64_t hash);

    // A quote's figures on the series: it opened at the trading day before's close and trades
    // about the last trading day's, never more than half a percent away from it.
    struct Walk {
        std::uint64_t state = 0;
        double open = 0;
        double last = 0;
        double high = 0;
        double low = 0;
        int steps = 0;
        std::uint64_t move = 0;  // the number of the last move it traded at
    };
    // One step of the security's walk at that time (seconds since 1970); the first step starts it.
    // The first step after a move of the security trades at the moved price.
    static void step(Walk& walk, const std::string& security, std::int64_t secondsSince1970, const Moves* moves = nullptr);
};

}  // namespace testgateway
