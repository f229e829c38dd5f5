/*
 * Loads the chart bars of one security, answering first from the local store and then, when
 * needed, from the server. Both forms of fetch reduce to a Request and go through `start`, which
 * raises `generation_`, tries `answerFromCache` and may send a "getTicks" message; the outcome
 * comes back in `onReply` or `onFailure`. The generation number travels with the request, so a
 * result overtaken by a later fetch raises no signal. A reply is checked, written to the manager's
 * store and read back before it becomes the context's data. Bars and handlers have separate
 * mutexes, and handlers are called with neither held.
 */
#include "src/dataservices/TarvoTick/Context.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/foundation/Date.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Value.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/dataservices/TarvoTick/Manager.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/logging/KXConsole.h"

namespace Tarvo::Tick {

// One fetch in normal form, copied into the reply callback so that `onReply` still knows what was
// asked. With `byDays` set, `dayCount` tells the start and `from` stays 0; otherwise `from` <=
// `to` holds and `dayCount` is unused.
struct Context::Request {
    bool byDays = false;
    int dayCount = 0;
    std::int64_t from = 0;
    std::int64_t to = 0;
    bool outOfSession = false;
    std::int64_t now = 0;  // when the fetch began
};

namespace {

// Times are whole seconds since 1970, held in 64 bits: bars and days past January 2038 are as
// good as any other.
constexpr double kTickContextTimeLimit = 9223372036854775808.0;  // 2^63, the first value int64 cannot hold

// Rounds down, so 1700000000.9 gives 1700000000. A clock at or before 1970, or a value int64
// cannot hold, gives 0; a NaN fails both comparisons and gives 0 too.
std::int64_t tickContextNow() {
    const double seconds = std::floor(platform::Date::now().secondsSince1970);
    return seconds > 0 && seconds < kTickContextTimeLimit ? static_cast<std::int64_t>(seconds) : 0;
}

// Accepts an integer or a fractional number and cuts the fraction: 12.9 becomes 12. Negative,
// non-finite, too large and non-numeric values give none, which lets the callers tell a missing
// time from time 0.
std::optional<std::int64_t> tickContextTime(const platform::Value& value) {
    if (value.isInteger()) {
        const auto number = value.intValue();
        if (number < 0) return std::nullopt;
        return number;
    }
    if (!value.isNumber()) return std::nullopt;
    const double number = value.doubleValue();
    // The range must be checked before the cast, because converting a double that int64 cannot
    // hold is undefined behaviour. The comparison is >= since 2^63 itself is already one too
    // large.
    if (!std::isfinite(number) || number < 0 || number >= kTickContextTimeLimit) return std::nullopt;
    return static_cast<std::int64_t>(number);
}

// Refuses NaN and infinities but sets no lower bound, so zero and negative prices pass.
std::optional<double> tickContextPrice(const platform::Value& value) {
    if (!value.isNumber()) return std::nullopt;
    const double number = value.doubleValue();
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

// The server's answer, with every malformed bar or day left out.
struct TickContextAnswer {
    std::int64_t from = 0;
    std::int64_t to = 0;
    std::vector<Tick> ticks;
    std::vector<Session> sessions;
};

// Gives none when "ticks" is missing or not a dictionary, or when the range is reversed; the
// caller treats that as a failed fetch. Below that level reading is lenient: a bad bar or day is
// skipped and the rest is kept. A missing or unusable "from" or "to" is replaced by the requested
// one, each on its own.
std::optional<TickContextAnswer> tickContextReadAnswer(const platform::Value& reply, Period period,
                                                       std::int64_t requestedFrom, std::int64_t requestedTo) {
    const auto* body = reply.find("ticks");
    if (!body || !body->isDictionary()) return std::nullopt;
    TickContextAnswer answer;
    const auto from = tickContextTime((*body)["from"]);
    const auto to = tickContextTime((*body)["to"]);
    answer.from = from.value_or(requestedFrom);
    answer.to = to.value_or(requestedTo);
    // The test follows the fallbacks because a server bound may be paired with a requested one.
    // The store deletes and records by this range, so `from` <= `to` has to hold from here on;
    // equal bounds are a valid range of one second.
    if (answer.from > answer.to) return std::nullopt;

    if (const auto* bars = (*body)["bars"].arrayPtr()) {
        for (const auto& bar : *bars) {
            // Counts accepted bars, so malformed entries do not use up the limit.
            if (static_cast<std::int64_t>(answer.ticks.size()) >= Manager::kMaxTicksPerSeries) break;
            const auto time = tickContextTime(bar["t"]);
            const auto* date = bar["d"].string();
            const auto open = tickContextPrice(bar["o"]);
            const auto high = tickContextPrice(bar["h"]);
            const auto low = tickContextPrice(bar["l"]);
            const auto close = tickContextPrice(bar["c"]);
            const auto& volume = bar["v"];
            if (!time || !date || !open || !high || !low || !close || !volume.isInteger()) continue;
            // The store clears and marks as covered just the answer's range. A bar outside it
            // would land among bars this answer does not speak for.
            if (*time < answer.from || *time > answer.to) continue;
            // Initialised by position: high and low come before open here, unlike the order in
            // which they were read.
            answer.ticks.push_back(Tick{*time, period, *date, *high, *low, *open, *close, volume.intValue()});
        }
    }
    if (const auto* days = (*body)["sessions"].arrayPtr()) {
        for (const auto& day : *days) {
            const auto* date = day["date"].string();
            const auto dayStart = tickContextTime(day["dayStart"]);
            const auto dayEnd = tickContextTime(day["dayEnd"]);
            const auto sessionStart = tickContextTime(day["sessionStart"]);
            const auto sessionEnd = tickContextTime(day["sessionEnd"]);
            // Just the day's own bounds are compared. A day whose start equals its end is kept,
            // and the session times are not checked against the day.
            if (!date || !dayStart || !dayEnd || !sessionStart || !sessionEnd || *dayStart > *dayEnd) continue;
            answer.sessions.push_back(Session{*date, *dayStart, *dayEnd, *sessionStart, *sessionEnd});
        }
    }
    return answer;
}

}  // namespace

// Contexts must be owned by a shared_ptr, because `start` calls `weak_from_this`. The passkey
// keeps the constructor usable by make_shared while its use stays with this class.
std::shared_ptr<Context> Context::create(std::weak_ptr<Manager> manager, std::string security,
                                         std::int64_t securityId, Period period) {
    return std::make_shared<Context>(Passkey(), std::move(manager), std::move(security), securityId, period);
}

Context::Context(const Passkey&, std::weak_ptr<Manager> manager, std::string security, std::int64_t securityId,
                 Period period)
    : manager_(std::move(manager)), security_(std::move(security)), securityId_(securityId), period_(period) {}

Context::~Context() = default;

// The handler is kept behind a shared_ptr, so an emission can copy the list without copying the
// function, and a running handler stays alive when it is disconnected. The three signals draw ids
// from one counter, so an id is never shared between lists.
Context::ConnectionId Context::connectOnUpdate(UpdateHandler handler) {
    if (!handler) return 0;
    std::lock_guard guard(handlersMutex_);
    const auto id = nextConnection_++;
    updateHandlers_.emplace_back(id, std::make_shared<UpdateHandler>(std::move(handler)));
    return id;
}

Context::ConnectionId Context::connectOnNoData(Handler handler) {
    if (!handler) return 0;
    std::lock_guard guard(handlersMutex_);
    const auto id = nextConnection_++;
    noDataHandlers_.emplace_back(id, std::make_shared<Handler>(std::move(handler)));
    return id;
}

Context::ConnectionId Context::connectOnError(Handler handler) {
    if (!handler) return 0;
    std::lock_guard guard(handlersMutex_);
    const auto id = nextConnection_++;
    errorHandlers_.emplace_back(id, std::make_shared<Handler>(std::move(handler)));
    return id;
}

// An id does not tell its signal, so the three lists are searched.
void Context::disconnect(ConnectionId connection) {
    // The handlers are released outside the lock: they may hold anything.
    std::vector<std::shared_ptr<void>> released;
    {
        // `released` is declared outside this block and so outlives the guard. Destroying a
        // handler can run destructors of what it captured; if one of those called `disconnect`
        // under the lock, the non-recursive mutex would deadlock.
        std::lock_guard guard(handlersMutex_);
        const auto take = [&](auto& list) {
            for (auto it = list.begin(); it != list.end();) {
                if (it->first == connection) {
                    released.push_back(it->second);
                    it = list.erase(it);
                } else {
                    ++it;
                }
            }
        };
        take(updateHandlers_);
        take(noDataHandlers_);
        take(errorHandlers_);
    }
}

bool Context::isHistorical() const { return periodIsHistorical(period_); }

// Returns a copy, so the caller can iterate while a reply on another thread replaces the map.
std::map<std::int64_t, Tick> Context::ticks() const {
    std::lock_guard guard(dataMutex_);
    return ticks_;
}

std::map<std::string, Session> Context::sessions() const {
    std::lock_guard guard(dataMutex_);
    return sessions_;
}

// Runs before `start` raises the generation, so a fetch refused here leaves an earlier one
// current. The returned pointer also keeps the manager alive for the synchronous part of the
// fetch.
std::shared_ptr<Manager> Context::requireManager() const {
    auto manager = manager_.lock();
    if (!manager) throw BackendErrorException(-1, "Context used out of sequence");
    periodIsHistorical(period_);  // raises for a period the cache does not know
    return manager;
}

// The bounds are put in order here, so fetch(200, 100) asks for 100 to 200.
void Context::fetch(std::int64_t from, std::int64_t to, bool needsOutOfSession) {
    const auto manager = requireManager();
    Request request;
    request.from = std::min(from, to);
    request.to = std::max(from, to);
    request.outOfSession = needsOutOfSession;
    request.now = tickContextNow();
    start(manager, request);
}

// A count below 1 is raised to 1, so 0 and -3 both ask for one day. The start is left open until
// the store or the server works out where the days begin.
void Context::fetch(int dayCount, bool needsOutOfSession) {
    const auto manager = requireManager();
    Request request;
    request.byDays = true;
    request.dayCount = std::max(dayCount, 1);
    request.outOfSession = needsOutOfSession;
    request.now = tickContextNow();
    request.to = request.now;
    start(manager, request);
}

// Raising the generation first makes an earlier fetch outdated before this one can signal.
// `sendToServer` starts as true because the store is not consulted when it knows too few days.
void Context::start(const std::shared_ptr<Manager>& manager, const Request& request) {
    std::uint64_t generation = 0;
    {
        std::lock_guard guard(dataMutex_);
        generation = ++generation_;
    }

    bool sendToServer = true;
    // A separate copy takes the start found in the store, so the server is still asked by day
    // count.
    Request cacheRange = request;
    std::optional<std::int64_t> knownStart;
    if (request.byDays) {
        // With days starting at 100, 400 and 700, a `dayCount` of 2 and now at 1000, the store is
        // read from 400 to 1000.
        knownStart = manager->startOfLatestDays(securityId_, request.dayCount, request.now);
        if (knownStart) cacheRange.from = *knownStart;
    }
    if (!request.byDays || knownStart) answerFromCache(manager, cacheRange, generation, request.now, sendToServer);
    if (!sendToServer) return;

    platform::Value parameters = platform::Value::dictionary(
        {{"security", security_}, {"period", static_cast<int>(period_)}, {"needsOutOfSession", request.outOfSession}});
    if (request.byDays) {
        parameters["days"] = request.dayCount;
        parameters["to"] = request.to;
    } else {
        parameters["from"] = request.from;
        parameters["to"] = request.to;
    }
    const std::string text =
        platform::JsonSerialization::write(platform::Value::dictionary({{"getTicks", std::move(parameters)}}));

    // The callbacks hold the context weakly, so a pending request does not keep it alive. A reply
    // that arrives after the context is gone is dropped without being stored.
    std::weak_ptr<Context> weak = weak_from_this();
    auto callback = manager->sender()->createWithCallback(
        Manager::kApplicationId, text,
        [weak, request, generation](const Json::Value& reply) {
            if (auto self = weak.lock()) self->onReply(request, generation, platform::JsonSerialization::fromJsonCpp(reply));
        },
        [weak, generation](Sender::Error error) {
            KXLOG_INFO(KXConsoleCategory::LOG, "Chart data request failed (%d)", static_cast<int>(error));
            if (auto self = weak.lock()) self->onFailure(generation);
        });
    callback->send();
}

// Leaves `sendToServer` false only when the stored answer is final or fresh. Otherwise stored
// bars, if there are some, are shown while the server is asked.
void Context::answerFromCache(const std::shared_ptr<Manager>& manager, const Request& request,
                              std::uint64_t generation, std::int64_t now, bool& sendToServer) {
    auto read = manager->read(securityId_, period_, request.outOfSession, request.from, request.to);
    sendToServer = true;
    // Settled means that even a bar starting at `to` had closed by the time of the fetch. With an
    // interval of 60 and `to` at 1000, a fetch at 1060 is settled and one at 1059 is not.
    if (read.covered) {
        // Bars that had closed when they were fetched never change; forming ones stay fresh a while.
        const bool settled =
            static_cast<std::int64_t>(request.to) + periodInterval(period_) <= static_cast<std::int64_t>(read.fetchedAt);
        const std::int64_t freshFor =
            periodIsHistorical(period_) ? Manager::kHistoricalFreshSeconds : Manager::kIntradayFreshSeconds;
        // The limit is exclusive: with a limit of 30, an age of 29 is still fresh and an age of 30
        // goes to the server.
        if (settled || static_cast<std::int64_t>(now) - read.fetchedAt < freshFor) {
            sendToServer = false;
            // Noted before the move, since a moved-from map has no specified contents.
            const bool empty = read.ticks.empty();
            setData(std::move(read.ticks), std::move(read.sessions));
            if (!isCurrent(generation)) return;
            if (empty) {
                emitUpdate(UpdateSourceNoData);
                emitNoData();
            } else {
                emitUpdate(UpdateSourceCacheAndDone);
            }
            return;
        }
    }
    // Without bars there is nothing to show in the meantime, so no signal is sent and the context
    // keeps its earlier data until the server answers.
    if (read.ticks.empty()) return;
    setData(std::move(read.ticks), std::move(read.sessions));
    if (isCurrent(generation)) emitUpdate(UpdateSourceCacheWillHitServer);
}

// A manager that is gone, an unreadable answer and a store that raises KXException end alike in
// `onFailure`.
void Context::onReply(const Request& request, std::uint64_t generation, const platform::Value& reply) {
    auto manager = manager_.lock();
    const auto answer = tickContextReadAnswer(reply, period_, request.from, request.to);
    if (!manager || !answer) {
        onFailure(generation);
        return;
    }
    // The maximum keeps `fetchedAt` from falling before the request when the clock is set back
    // meanwhile. For a request at 1000 answered at 1003, an answer reaching 1000 is recorded as
    // covering up to 1003, while one ending at 900 stays at 900.
    const std::int64_t fetchedAt = std::max(tickContextNow(), request.now);
    // An answer that reached the moment of the request covered everything up to its arrival.
    const std::int64_t coveredTo = answer->to >= request.now ? fetchedAt : answer->to;
    Manager::CacheRead stored;
    try {
        manager->store(securityId_, period_, request.outOfSession, answer->from, coveredTo, fetchedAt, answer->ticks,
                       answer->sessions);
        // Reading back gives the context what the store now holds: bars in time order, one per
        // time, cut to the store's cap, with the days that overlap the range.
        stored = manager->read(securityId_, period_, request.outOfSession, answer->from, coveredTo);
    } catch (const KXException& e) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Chart bars could not be stored: %s", e.reason());
        onFailure(generation);
        return;
    }
    // Checked after storing, so an overtaken reply still fills the store for later fetches but
    // changes neither this context's data nor its signals.
    if (!isCurrent(generation)) return;
    const bool empty = stored.ticks.empty();
    setData(std::move(stored.ticks), std::move(stored.sessions));
    if (empty) {
        emitUpdate(UpdateSourceNoData);
        emitNoData();
    } else {
        emitUpdate(UpdateSourceServerAndDone);
    }
}

// Leaves the data alone, so stored bars shown before the request stay readable after the error.
void Context::onFailure(std::uint64_t generation) {
    if (!isCurrent(generation)) return;
    emitUpdate(UpdateSourceError);
    emitError();
}

// `generation_` only goes up, so once a fetch is outdated it stays outdated.
bool Context::isCurrent(std::uint64_t generation) const {
    std::lock_guard guard(dataMutex_);
    return generation == generation_;
}

// Bars and days are replaced under one lock, so neither map is seen half-written.
void Context::setData(std::map<std::int64_t, Tick> ticks, std::map<std::string, Session> sessions) {
    std::lock_guard guard(dataMutex_);
    ticks_ = std::move(ticks);
    sessions_ = std::move(sessions);
}

// The list is copied under the lock and called without it; otherwise a handler that connects or
// disconnects would deadlock. A handler connected during the emission first hears the next signal.
void Context::emitUpdate(UpdateSource source) {
    std::vector<std::shared_ptr<UpdateHandler>> handlers;
    {
        std::lock_guard guard(handlersMutex_);
        for (const auto& entry : updateHandlers_) handlers.push_back(entry.second);
    }
    for (const auto& handler : handlers) (*handler)(source);
}

// Follows `emitUpdate(UpdateSourceNoData)`, so update handlers hear of an empty result first.
void Context::emitNoData() {
    std::vector<std::shared_ptr<Handler>> handlers;
    {
        std::lock_guard guard(handlersMutex_);
        for (const auto& entry : noDataHandlers_) handlers.push_back(entry.second);
    }
    for (const auto& handler : handlers) (*handler)();
}

// Uses the same copy-then-call order as `emitUpdate`, and for the same reason.
void Context::emitError() {
    std::vector<std::shared_ptr<Handler>> handlers;
    {
        std::lock_guard guard(handlersMutex_);
        for (const auto& entry : errorHandlers_) handlers.push_back(entry.second);
    }
    for (const auto& handler : handlers) (*handler)();
}

}  // namespace Tarvo::Tick
