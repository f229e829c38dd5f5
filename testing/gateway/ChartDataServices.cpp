/*
 * Serves made-up chart bars and trading days that are computed from the security's name and the
 * time, so the same question gets the same prices as long as the current day and the price moves
 * stay the same. The handler records the request, copies the test switches under mChartMutex, and
 * lets answer() and chartAnswer() build the JSON. The switches then decide whether that reply is
 * sent, emptied, replaced by an error, dropped or held. Held replies wait in mHeld until
 * releaseHeld() sends them.
 */
#include "testing/gateway/ChartDataServices.h"
#include "testing/gateway/GatewayJson.h"

#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "testing/gateway/DemoSeries.h"
#include "testing/gateway/TestGateway.h"

namespace testgateway {

namespace {

constexpr std::int64_t kChartDay = 86400;
constexpr std::int64_t kChartSessionStart = 14 * 3600 + 1800;  // 14:30 UTC
constexpr std::int64_t kChartSessionEnd = 21 * 3600;          // 21:00 UTC
constexpr std::int64_t kChartOutOfSessionStart = 9 * 3600;    // bars outside the session from 09:00
constexpr std::size_t kChartMaxSessions = 400;
// Limits how far back a request can reach, 18300 days, and with it the length of the loops over
// days.
constexpr std::int64_t kChartMaxDays = 366 * 50;

std::uint64_t chartHash(std::uint64_t value) { return DemoSeries::mix(value); }
std::uint64_t chartSeed(const std::string& text) { return DemoSeries::seed(text); }
double chartUnit(std::uint64_t hash) { return DemoSeries::unit(hash); }

struct ChartCalendarDay {
    std::int64_t start;  // midnight UTC
    bool trading;
    int weekday;  // 0 Sunday
    int year;
    unsigned month;
    unsigned day;
};

// Day 0 is 1 January 1970, a Thursday. Trading days are Monday to Friday; there are no holidays.
ChartCalendarDay chartCalendarDay(std::int64_t dayIndex) {
    using namespace std::chrono;
    const sys_days date{days{dayIndex}};
    const year_month_day ymd{date};
    const weekday wd{date};
    const int w = static_cast<int>(wd.c_encoding());
    return {dayIndex * kChartDay, w != 0 && w != 6, w, static_cast<int>(ymd.year()),
            static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day())};
}

std::string chartDateText(const ChartCalendarDay& day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", day.year, day.month, day.day);
    return text;
}

// Seconds per bar for the intraday periods. 0 marks the others, and chartAnswer() branches on it.
std::int64_t chartInterval(int period) {
    switch (period) {
        case 0: return 1;
        case 1: return 60;
        case 2: return 3600;
        case 9: return 300;
        case 10: return 900;
        case 11: return 1800;
        case 12: return 7200;
        case 13: return 14400;
        default: return 0;  // historical
    }
}

// Whether a historical bar of the period starts on that trading day.
bool chartHistoricalBarStarts(int period, const ChartCalendarDay& day, const ChartCalendarDay& previousTrading) {
    // Each case compares the day with the trading day before it, so a bar starts on the first
    // trading day of its period even if the 1st falls on a weekend. For quarters, March gives (3 -
    // 1) / 3 = 0 and April (4 - 1) / 3 = 1, so the change starts a bar. The year test covers days
    // in the same quarter or half of different years.
    switch (period) {
        case 3: return true;
        case 4: return day.weekday == 1 || day.start - previousTrading.start > 3 * kChartDay;
        case 5: return day.month != previousTrading.month;
        case 6: return (day.month - 1) / 3 != (previousTrading.month - 1) / 3 || day.year != previousTrading.year;
        case 7: return (day.month - 1) / 6 != (previousTrading.month - 1) / 6 || day.year != previousTrading.year;
        case 8: return day.year != previousTrading.year;
        default: return false;
    }
}

Json::Value chartBar(std::int64_t time, const std::string& date, double open, double close, std::uint64_t hash) {
    Json::Value bar(Json::objectValue);
    // The absolute value keeps the spread from going negative, so for positive prices the high is
    // not below open or close and the low not above them. Adding 7 here and 11 for the volume
    // draws separate numbers from one hash.
    const double spread = std::abs(chartUnit(chartHash(hash + 7))) * 0.01;
    bar["t"] = static_cast<Json::Int64>(time);
    bar["d"] = date;
    bar["o"] = std::round(open * 10000) / 10000;
    bar["c"] = std::round(close * 10000) / 10000;
    bar["h"] = std::round(std::max(open, close) * (1 + spread) * 10000) / 10000;
    bar["l"] = std::round(std::min(open, close) * (1 - spread) * 10000) / 10000;
    // The volume lies between 1000 and 100999.
    bar["v"] = static_cast<Json::Int64>(1000 + chartHash(hash + 11) % 100000);
    return bar;
}

Json::Value chartError(int code, const std::string& message) {
    Json::Value answer(Json::objectValue);
    answer["error"]["code"] = code;
    answer["error"]["message"] = message;
    return answer;
}

Json::Value chartAnswer(const Json::Value& request, const DemoSeries::Moves* moves) {
    const Json::Value& ask = request["getTicks"];
    // isObject() comes first because the member lookups after it need an object.
    if (!ask.isObject() || !ask["security"].isString() || !ask["period"].isInt() || !ask["to"].isInt64()) {
        return chartError(1, "Bad request");
    }
    const std::string security = ask["security"].asString();
    const int period = ask["period"].asInt();
    if (period < 0 || period > 13) return chartError(2, "Unknown period");
    // A missing flag is null and reads as false.
    const bool outOfSession = ask["needsOutOfSession"].asBool();
    const std::int64_t to = ask["to"].asInt64();
    // Rounds down for times before 1970 too, where plain division would round towards zero: -1
    // gives -86400 / 86400 = -1, the last day of 1969, instead of day 0.
    const std::int64_t toDay = (to >= 0 ? to : to - kChartDay + 1) / kChartDay;

    std::int64_t from = 0;
    // "days" wins if "from" is given as well.
    if (ask["days"].isInt()) {
        // The latest N trading days that began at or before `to`.
        int wanted = std::max(1, ask["days"].asInt());
        std::int64_t dayIndex = toDay;
        for (std::int64_t steps = 0; steps < kChartMaxDays; ++steps, --dayIndex) {
            // `wanted` goes down on trading days only. With days = 1 and `to` on a Sunday, Sunday
            // and Saturday are passed over and the loop stops on Friday, whose midnight becomes
            // `from`.
            if (chartCalendarDay(dayIndex).trading && --wanted == 0) break;
        }
        from = dayIndex * kChartDay;
    } else if (ask["from"].isInt64()) {
        from = ask["from"].asInt64();
    } else {
        return chartError(1, "Bad request");
    }
    if (from > to) return chartError(1, "Bad request");

    const std::uint64_t seed = chartSeed(security);
    const std::int64_t today = DemoSeries::todayIndex();
    const std::int64_t interval = chartInterval(period);
    // Rounds `from` down to its day like toDay, but goes back no further than kChartMaxDays.
    const std::int64_t firstDay = std::max((from >= 0 ? from : from - kChartDay + 1) / kChartDay, toDay - kChartMaxDays);

    Json::Value bars(Json::arrayValue);
    std::vector<Json::Value> collected;
    Json::Value sessions(Json::arrayValue);
    std::vector<Json::Value> days;
    // The first day in range needs a trading day to be compared with. If the range starts on a
    // Monday, this steps back over the weekend to Friday, so a month that begins on that Monday
    // still gets its bar.
    ChartCalendarDay previousTrading = chartCalendarDay(firstDay - 1);
    while (!previousTrading.trading) previousTrading = chartCalendarDay(previousTrading.start / kChartDay - 1);
    for (std::int64_t dayIndex = firstDay; dayIndex <= toDay; ++dayIndex) {
        const auto day = chartCalendarDay(dayIndex);
        if (!day.trading) continue;
        const std::string date = chartDateText(day);
        Json::Value session(Json::objectValue);
        session["date"] = date;
        session["dayStart"] = static_cast<Json::Int64>(day.start);
        // The last second of the day, inclusive: midnight plus 86399.
        session["dayEnd"] = static_cast<Json::Int64>(day.start + kChartDay - 1);
        // The regular session times, whether or not bars outside the session were asked for.
        session["sessionStart"] = static_cast<Json::Int64>(day.start + kChartSessionStart);
        session["sessionEnd"] = static_cast<Json::Int64>(day.start + kChartSessionEnd);
        days.push_back(std::move(session));

        if (interval > 0) {
            // Intraday: a walk from the day's level, one step per bar.
            const std::int64_t begin = day.start + (outOfSession ? kChartOutOfSessionStart : kChartSessionStart);
            const std::int64_t end = day.start + (outOfSession ? kChartDay : kChartSessionEnd);
            // Intraday: from the day before's close to the day's, one step per bar, a little noise
            // about the line between them (the quote's figures stay on the same series).
            const double opening = DemoSeries::dayLevel(security, DemoSeries::lastTradingDay(dayIndex - 1), today, moves);
            const double closing = DemoSeries::dayLevel(security, dayIndex, today, moves);
            const double span = static_cast<double>(end - begin);
            double price = opening;
            // The end is exclusive, and a bar that starts after `to` is left out.
            for (std::int64_t t = begin; t < end && t <= to; t += interval) {
                // Time and period go into the hash along with the security's seed, so a bar's
                // noise does not depend on the range asked for.
                const std::uint64_t hash = chartHash(seed ^ (static_cast<std::uint64_t>(t) * 31 + period));
                const double along = static_cast<double>(t + interval - begin) / span;
                // The last bar can reach past the end, so its share is capped at 1. Two-hour bars
                // in the 23400-second session start at 14:30, 16:30, 18:30 and 20:30, and the last
                // would get 28800 / 23400, about 1.23.
                const double next = (opening + (closing - opening) * std::min(1.0, along)) * (1 + 0.002 * chartUnit(hash));
                // Bars before `from` are computed but not kept. The walk still has to pass through
                // them, because each bar opens at the close of the one before.
                if (t >= from) collected.push_back(chartBar(t, date, price, next, hash));
                price = next;
            }
        } else if (chartHistoricalBarStarts(period, day, previousTrading) && day.start >= from && day.start <= to) {
            // Only a bar whose first day lies within the range gets here. For monthly bars from 15
            // March, the first one is April's.
            const std::uint64_t hash = chartHash(seed ^ (static_cast<std::uint64_t>(day.start) * 31 + period));
            collected.push_back(chartBar(day.start, date,
                                         DemoSeries::dayLevel(security, DemoSeries::lastTradingDay(dayIndex - 1), today, moves),
                                         DemoSeries::dayLevel(security, dayIndex, today, moves), hash));
        }
        previousTrading = day;
    }
    // Beyond the limits the oldest entries are dropped: of 500 days, the first 100 go and the
    // latest 400 stay. "from" in the answer keeps the requested start even then.
    const std::size_t skipBars = collected.size() > ChartDataServices::kMaxBars ? collected.size() - ChartDataServices::kMaxBars : 0;
    for (std::size_t i = skipBars; i < collected.size(); ++i) bars.append(std::move(collected[i]));
    const std::size_t skipDays = days.size() > kChartMaxSessions ? days.size() - kChartMaxSessions : 0;
    for (std::size_t i = skipDays; i < days.size(); ++i) sessions.append(std::move(days[i]));

    Json::Value answer(Json::objectValue);
    Json::Value& body = answer["ticks"];
    body["security"] = security;
    body["period"] = period;
    body["from"] = static_cast<Json::Int64>(from);
    body["to"] = static_cast<Json::Int64>(to);
    body["bars"] = std::move(bars);
    body["sessions"] = std::move(sessions);
    return answer;
}

// The answer without its days, and without its bars unless `keepBars`, when it is for `security`.
std::string emptiedAnswer(const std::string& text, const std::string& security, bool keepBars) {
    auto answer = GatewayJson::parse(text);
    // Error answers have no "ticks" object and pass through unchanged, as do answers for other
    // securities.
    if (!answer || !answer->isObject() || !(*answer)["ticks"].isObject()) return text;
    Json::Value& body = (*answer)["ticks"];
    if (body["security"].asString() != security) return text;
    if (!keepBars) body["bars"] = Json::Value(Json::arrayValue);
    body["sessions"] = Json::Value(Json::arrayValue);
    return GatewayJson::write(*answer);
}

}  // namespace

ChartDataServices::ChartDataServices(const Passkey&) {}

double ChartDataServices::dayLevel(const std::string& security, std::int64_t dayIndex) {
    return DemoSeries::dayLevel(security, dayIndex, DemoSeries::todayIndex());
}

std::shared_ptr<ChartDataServices> ChartDataServices::install(TestGateway& gateway) {
    auto services = std::make_shared<ChartDataServices>(Passkey());
    // releaseHeld() sends through this pointer, so the gateway must still exist when it is called.
    services->mGateway = &gateway;
    gateway.setServiceHandler(
        kApplicationId, services,
        [](auto& self, const GatewayFrame& request, const SessionInfo& session) -> std::optional<Reply> {
            const std::string body = request.bodyText();
            bool failing = false;
            bool silent = false;
            bool holding = false;
            std::optional<std::string> empty;
            std::optional<std::string> withoutDays;
            {
                // The request is recorded before any switch is looked at, so silent and failing
                // replies show up in requests() too. The lock ends with this block because
                // answer() takes mChartMutex itself.
                std::lock_guard guard(self.mChartMutex);
                self.mRequests.push_back(body);
                failing = self.mFailing;
                silent = self.mSilent;
                holding = self.mHolding;
                empty = self.mEmptySecurity;
                withoutDays = self.mSecurityWithoutDays;
            }
            // Silence comes before failing and holding: nothing is sent or kept.
            if (silent) return std::nullopt;
            std::string text;
            if (failing) {
                text = GatewayJson::write(chartError(99, "Chart data unavailable"));
            } else {
                text = self.answer(body);
                // Both can apply to one reply; the first removes bars and days, the second only
                // the days.
                if (empty) text = emptiedAnswer(text, *empty, false);
                if (withoutDays) text = emptiedAnswer(text, *withoutDays, true);
            }
            if (!holding) return Reply::ofText(text);
            // A held reply is sent later, outside this handler, so it needs the request's message
            // id and application fields, and the session index to find its way back.
            GatewayFrame reply;
            reply.type = 1;
            reply.requestType = 151;
            reply.messageId = request.messageId;
            reply.applicationId = request.applicationId;
            reply.applicationVersion = request.applicationVersion;
            reply.applicationArgument = request.applicationArgument;
            reply.payload.assign(text.begin(), text.end());
            std::lock_guard guard(self.mChartMutex);
            self.mHeld.push_back({std::move(reply), session.index});
            return std::nullopt;
        });
    return services;
}

std::vector<std::string> ChartDataServices::requests() const {
    std::lock_guard guard(mChartMutex);
    return mRequests;
}

void ChartDataServices::setSilent(bool silent) {
    std::lock_guard guard(mChartMutex);
    mSilent = silent;
}

void ChartDataServices::setEmptySecurity(std::optional<std::string> security) {
    std::lock_guard guard(mChartMutex);
    mEmptySecurity = std::move(security);
}

void ChartDataServices::setSecurityWithoutDays(std::optional<std::string> security) {
    std::lock_guard guard(mChartMutex);
    mSecurityWithoutDays = std::move(security);
}

// Makes answer() treat requests as if they had asked for bars outside the session. Intraday bars
// then run from 09:00 to midnight; historical ones do not change.
void ChartDataServices::setSendsEveryBar(bool every) {
    std::lock_guard guard(mChartMutex);
    mEveryBar = every;
}

// Switching this off does not send what is already held; releaseHeld() does.
void ChartDataServices::setHolding(bool holding) {
    std::lock_guard guard(mChartMutex);
    mHolding = holding;
}

void ChartDataServices::releaseHeld() {
    std::vector<Held> held;
    TestGateway* gateway = nullptr;
    {
        std::lock_guard guard(mChartMutex);
        // The swap empties the list under the lock, and the frames go out after it is released, in
        // the order they were held. A reply held in the meantime waits for the next call.
        held.swap(mHeld);
        gateway = mGateway;
    }
    if (!gateway) return;
    for (const auto& h : held) gateway->sendFrame(h.frame, true, 0, h.session);
}

std::size_t ChartDataServices::heldCount() const {
    std::lock_guard guard(mChartMutex);
    return mHeld.size();
}

void ChartDataServices::setFailing(bool failing) {
    std::lock_guard guard(mChartMutex);
    mFailing = failing;
}

void ChartDataServices::setPriceMoves(std::shared_ptr<const DemoSeries::Moves> moves) {
    std::lock_guard guard(mChartMutex);
    mMoves = std::move(moves);
}

std::string ChartDataServices::answer(const std::string& body) const {
    auto request = GatewayJson::parse(body);
    if (!request || !request->isObject()) return GatewayJson::write(chartError(1, "Bad request"));
    // Sharing ownership keeps the moves alive while chartAnswer() uses the raw pointer, even if
    // setPriceMoves() replaces them meanwhile. Null means no moves were set.
    std::shared_ptr<const DemoSeries::Moves> moves;
    bool every = false;
    {
        std::lock_guard guard(mChartMutex);
        moves = mMoves;
        every = mEveryBar;
    }
    // Writes the flag only into an existing "getTicks" object, so a malformed request still
    // reaches chartAnswer() as it came and is refused there.
    if (every && (*request)["getTicks"].isObject()) (*request)["getTicks"]["needsOutOfSession"] = true;
    return GatewayJson::write(chartAnswer(*request, moves.get()));
}

}  // namespace testgateway
