/*
 * Runs a chart fetch as a chain of stages: one for the security, then one per comparison, started
 * together over the window of the security's bars. startStage asks the cache on the serial queue,
 * and its signals hop back to the main thread, where onUpdate, onNoData, onError or a timer decide
 * whether the stage stays open or goes to endStage. endStage moves the chain on, until finish
 * hands mDataSource to the completion. The flags `ended` and `finished_` change on the main
 * thread, so they need no lock.
 */
#include "src/chart/fetch/F2ChartFetchOperation.h"

#include <exception>
#include <utility>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/ThreadChecker.h"
#include "platform/foundation/Timer.h"
#include "src/chart/fetch/OHLC.h"
#include "src/chart/fetch/TimeseriesUtils.h"
#include "src/chart/series/Timeseries.h"
#include "src/chart/settings/F2ChartRange.h"
#include "src/dataservices/TarvoTick/Context.h"
#include "src/dataservices/TarvoTick/Manager.h"
#include "src/foundation/logging/KXConsole.h"

using Kestrolan::Mobile::Util::OHLC;
using Kestrolan::Mobile::Util::Timeseries;
using Tarvo::Tick::Context;

namespace {

// Where the cache is asked: making a context (which registers the security in the store), the
// store read and the request send run here, never on the main thread.
// One serial queue for every fetch: each block is short (the answer comes back on its own).
const std::shared_ptr<platform::dispatch::Queue>& chartFetchQueue() {
    static const auto queue = platform::dispatch::Queue::serial("chart fetch");
    return queue;
}

}  // namespace

// One fetch of one security's bars: its context, signal connections and timers. Main thread only.
struct F2ChartFetchOperation::Stage {
    std::string security;
    std::shared_ptr<F2ChartFetcherRange> range;
    bool isSecurity = false;
    // Null until startStage's block hands the context over on the main thread, so endStage must
    // cope with a stage that has none.
    std::shared_ptr<Context> context;
    std::vector<Context::ConnectionId> connections;
    std::shared_ptr<platform::Timer> timeout;
    std::shared_ptr<platform::Timer> grace;
    bool ended = false;
};

std::shared_ptr<F2ChartFetchOperation> F2ChartFetchOperation::fetchWithManager(
    std::shared_ptr<Tarvo::Tick::Manager> manager, std::shared_ptr<F2ChartFetcherRange> range,
    bool includeOutOfSession, std::string security, std::set<std::string> comparisons,
    SecurityUpdate securityUpdate, ComparisonUpdate comparisonUpdate, Completion completion) {
    auto operation = std::make_shared<F2ChartFetchOperation>(
        Passkey{}, std::move(manager), std::move(range), includeOutOfSession, std::move(security),
        std::move(comparisons), std::move(securityUpdate), std::move(comparisonUpdate), std::move(completion));
    // From here the operation owns itself, so the caller may drop the returned pointer. finish and
    // cancel break the cycle; a path that reached neither would leak the operation.
    operation->self_ = operation;
    std::weak_ptr<F2ChartFetchOperation> weak = operation;
    // Queued even when the caller is on the main thread, so such a caller holds the returned
    // operation before the first callback can run.
    platform::dispatch::Queue::main()->async([weak] {
        if (auto op = weak.lock()) op->start();
    });
    return operation;
}

F2ChartFetchOperation::F2ChartFetchOperation(const Passkey&, std::shared_ptr<Tarvo::Tick::Manager> manager,
                                             std::shared_ptr<F2ChartFetcherRange> range, bool includeOutOfSession,
                                             std::string security, std::set<std::string> comparisons,
                                             SecurityUpdate securityUpdateIn, ComparisonUpdate comparisonUpdateIn,
                                             Completion completion)
    : mManager(std::move(manager)),
      mRange(std::move(range)),
      mIncludeOutOfSession(includeOutOfSession),
      mSecurity(std::move(security)),
      mComparisons(std::move(comparisons)),
      securityUpdate(std::move(securityUpdateIn)),
      comparisonUpdate(std::move(comparisonUpdateIn)),
      completion_(std::move(completion)) {}

F2ChartFetchOperation::~F2ChartFetchOperation() {
    for (auto& stage : stages_) {
        if (stage->timeout) stage->timeout->invalidate();
        if (stage->grace) stage->grace->invalidate();
        if (stage->context)
            for (auto id : stage->connections) stage->context->disconnect(id);
    }
}

void F2ChartFetchOperation::cancel() {
    platform::assertMainThread("F2ChartFetchOperation::cancel");
    if (finished_) return;
    // Set before the stages end, because endStage would otherwise start the comparisons or run the
    // completion, and could change stages_ while the loop below walks it.
    finished_ = true;
    for (auto& stage : stages_) endStage(*stage);
    stages_.clear();
    // Goes last: this may be the last owner, so no member may be touched after it.
    self_.reset();
}

void F2ChartFetchOperation::start() {
    if (finished_) return;
    auto stage = std::make_shared<Stage>();
    stage->security = mSecurity;
    stage->range = mRange;
    stage->isSecurity = true;
    stages_.push_back(stage);
    startStage(stage);
}

// Starts the time-out first, then queues the cache work, so the 20 seconds also cover the wait for
// the serial queue. The outcome never arrives inside this call: even an immediate failure goes
// through `hop`, so callers can start several stages in a loop without one ending under them.
void F2ChartFetchOperation::startStage(const std::shared_ptr<Stage>& stage) {
    // The lambdas hold weak pointers: timers and signal connections belong to the stage, and
    // strong ones would tie it and the operation into a cycle.
    std::weak_ptr<F2ChartFetchOperation> weakOp = weak_from_this();
    std::weak_ptr<Stage> weakStage = stage;
    // Runs `act` on the main thread later, for this stage only while it has not ended.
    auto hop = [weakOp, weakStage](std::function<void(F2ChartFetchOperation&, Stage&)> act) {
        platform::dispatch::Queue::main()->async([weakOp, weakStage, act = std::move(act)] {
            // Locked for the whole call: `act` may lead to finish or cancel, which clear stages_
            // and self_, and these two locals keep both objects alive until it returns.
            auto op = weakOp.lock();
            auto st = weakStage.lock();
            if (!op || !st || st->ended) return;
            act(*op, *st);
        });
    };

    if (!mManager || !stage->range) {
        // No cache to ask: the stage fails as an error signal would.
        hop([](F2ChartFetchOperation& op, Stage& st) { op.onError(st); });
        return;
    }

    stage->timeout = platform::RunLoop::main().scheduleTimer(kTimeoutSeconds, false, [weakOp, weakStage](platform::Timer&) {
        auto op = weakOp.lock();
        auto st = weakStage.lock();
        if (op && st && !st->ended) op->onTimeout(*st);
    });

    const auto period = static_cast<Tarvo::Tick::Period>(stage->range->period());
    const int days = stage->range->numberOfDays();
    const long long from = stage->range->earliestTick();
    const long long to = stage->range->latestTick();
    const bool outOfSession = mIncludeOutOfSession;
    chartFetchQueue()->async([manager = mManager, security = stage->security, period, days, from, to, outOfSession,
                              hop, weakOp, weakStage] {
        std::shared_ptr<Context> context;
        std::vector<Context::ConnectionId> connections;
        try {
            context = manager->createContext(security, period);
        } catch (const std::exception&) {
            hop([](F2ChartFetchOperation& op, Stage& st) { op.onError(st); });
            return;
        }
        // Signals are connected before fetch is called, so an answer that comes at once is not
        // missed.
        connections.push_back(context->connectOnUpdate([hop](Context::UpdateSource source) {
            hop([source](F2ChartFetchOperation& op, Stage& st) { op.onUpdate(st, source); });
        }));
        connections.push_back(
            context->connectOnNoData([hop] { hop([](F2ChartFetchOperation& op, Stage& st) { op.onNoData(st); }); }));
        connections.push_back(
            context->connectOnError([hop] { hop([](F2ChartFetchOperation& op, Stage& st) { op.onError(st); }); }));
        // The stage takes its context before any of its signals reaches the main thread: the main
        // queue runs blocks in the order they were queued. A stage that ended meanwhile lets go.
        platform::dispatch::Queue::main()->async([weakOp, weakStage, context, connections] {
            auto op = weakOp.lock();
            auto st = weakStage.lock();
            // If the stage ended before this block ran, endStage found no context to disconnect,
            // so it is done here.
            if (!op || !st || st->ended) {
                for (auto id : connections) context->disconnect(id);
                return;
            }
            st->context = context;
            st->connections = connections;
        });
        try {
            if (days >= 1) {
                // One day more than shown: the latest day may have no bars yet.
                context->fetch(days + 1, outOfSession);
            } else {
                context->fetch(from, to, outOfSession);
            }
        } catch (const std::exception&) {
            hop([](F2ChartFetchOperation& op, Stage& st) { op.onError(st); });
        }
    });
}

void F2ChartFetchOperation::onUpdate(Stage& stage, int source) {
    // mDataSource is set before the bars are handled, so that updateSecurity can still lower it to
    // None when nothing is left to show, and a callback that asks dataSource() gets the current
    // state. Comparisons leave it alone.
    if (stage.isSecurity) {
        if (source == Context::UpdateSourceCacheAndDone || source == Context::UpdateSourceServerAndDone)
            mDataSource = F2ChartDataSourceComplete;
        else if (source == Context::UpdateSourceCacheWillHitServer)
            mDataSource = F2ChartDataSourceCached;
        updateSecurity(stage, source);
    } else {
        updateComparison(stage);
    }
    if (finished_ || stage.ended) return;  // a callback cancelled the fetch
    // No data starts the grace wait; cached bars with the server still to answer keep the stage
    // open under its time-out; the rest are final. If the server then stays silent, a fetch that
    // showed cached bars ends as Cached.
    if (source == Context::UpdateSourceNoData) {
        waitForLateUpdate(stage);
    } else if (source != Context::UpdateSourceCacheWillHitServer) {
        endStage(stage);
    }
}

void F2ChartFetchOperation::onNoData(Stage& stage) {
    if (stage.isSecurity) mDataSource = F2ChartDataSourceNone;
    waitForLateUpdate(stage);
}

void F2ChartFetchOperation::waitForLateUpdate(Stage& stage) {
    // A late update may still follow: listen a little longer (the cache reports no data with an
    // update and a no-data signal together; the second does not shorten the wait).
    if (stage.grace) return;
    std::weak_ptr<F2ChartFetchOperation> weakOp = weak_from_this();
    std::weak_ptr<Stage> weakStage;
    for (auto& s : stages_)
        if (s.get() == &stage) weakStage = s;
    stage.grace = platform::RunLoop::main().scheduleTimer(kNoDataGraceSeconds, false, [weakOp, weakStage](platform::Timer&) {
        auto op = weakOp.lock();
        auto st = weakStage.lock();
        if (op && st && !st->ended) op->endStage(*st);
    });
}

void F2ChartFetchOperation::onError(Stage& stage) { endStage(stage); }

void F2ChartFetchOperation::onTimeout(Stage& stage) {
    KXLOG_WARN(KXConsoleCategory::LOG, "CHARTS: Fetcher's doFetchForSecurity timed out!");
    endStage(stage);
}

// The ways out of a stage meet here, and `ended` makes a second call do nothing. Timers and
// connections are released before the next step, since finish clears stages_ and runs the
// completion. The caller must keep the stage alive meanwhile.
void F2ChartFetchOperation::endStage(Stage& stage) {
    if (stage.ended) return;
    stage.ended = true;
    if (stage.timeout) stage.timeout->invalidate();
    if (stage.grace) stage.grace->invalidate();
    stage.timeout.reset();
    stage.grace.reset();
    if (stage.context) {
        for (auto id : stage.connections) stage.context->disconnect(id);
        stage.connections.clear();
        stage.context.reset();
    }
    if (finished_) return;
    if (stage.isSecurity) {
        securityStageEnded();
    } else {
        comparisonStageEnded();
    }
}

void F2ChartFetchOperation::securityStageEnded() {
    // Without bars there is no window to compare over: the completion comes at once.
    if (!haveBars_ || mComparisons.empty()) {
        finish();
        return;
    }
    // mFirstTick and mLastTick come from the latest update that had bars, so comparisons cover
    // what the security has rather than the whole range asked for.
    auto window = F2ChartFetcherRange::rangeWithFromDate(platform::Date{static_cast<double>(mFirstTick)},
                                                         platform::Date{static_cast<double>(mLastTick)},
                                                         mRange->period());
    std::vector<std::shared_ptr<Stage>> started;
    for (const auto& comparison : mComparisons) {
        auto stage = std::make_shared<Stage>();
        stage->security = comparison;
        stage->range = window;
        stages_.push_back(stage);
        started.push_back(stage);
    }
    // Set to the full count before the first start, so the completion waits for the whole set:
    // with 3 comparisons it goes 3, 2, 1, 0 and the last one calls finish.
    comparisonsRunning_ = started.size();
    for (auto& stage : started) {
        if (finished_) break;
        startStage(stage);
    }
}

void F2ChartFetchOperation::comparisonStageEnded() {
    if (comparisonsRunning_ > 0 && --comparisonsRunning_ == 0) finish();
}

void F2ChartFetchOperation::finish() {
    if (finished_) return;
    finished_ = true;
    // Keeps the operation alive through the completion, which gets mSecurity by reference; the
    // operation may be destroyed when `keep` goes out of scope.
    auto keep = std::move(self_);
    stages_.clear();
    if (completion_) completion_(mSecurity, mDataSource);
}

// Turns the context's ticks into six parallel columns, then cuts them by session and day before
// the callback sees them. Each update rebuilds the bundle from all the ticks, not just the new
// ones.
void F2ChartFetchOperation::updateSecurity(Stage& stage, int source) {
    const long long earliest = mRange->earliestTick();
    const auto ticks = stage.context->ticks();
    Kestrolan::Mobile::Util::SeriesValues opens, highs, lows, closes, volumes, times;
    for (auto* values : {&opens, &highs, &lows, &closes, &volumes, &times}) values->reserve(ticks.size());
    for (const auto& [time, tick] : ticks) {
        if (time < earliest) continue;
        opens.push_back(tick.open);
        highs.push_back(tick.high);
        lows.push_back(tick.low);
        closes.push_back(tick.close);
        volumes.push_back(static_cast<double>(tick.volume));
        times.push_back(static_cast<double>(time));
    }
    if (opens.empty()) {
        mDataSource = F2ChartDataSourceNone;
        return;
    }
    // Taken before the session cut, so the comparison window also spans bars that are removed
    // below.
    mFirstTick = static_cast<std::int64_t>(times.front());
    mLastTick = static_cast<std::int64_t>(times.back());
    haveBars_ = true;
    OHLC bundle(Timeseries::FromValues(std::move(opens)), Timeseries::FromValues(std::move(highs)),
                Timeseries::FromValues(std::move(lows)), Timeseries::FromValues(std::move(closes)),
                Timeseries::FromValues(std::move(volumes)), Timeseries::FromValues(std::move(times)));

    if (!stage.context->isHistorical()) {
        const auto sessions = stage.context->sessions();
        std::vector<Tarvo::Tick::Session> days;
        days.reserve(sessions.size());
        // Walked backwards because ConstrainToDays counts from the front and wants the latest
        // session first.
        for (auto it = sessions.rbegin(); it != sessions.rend(); ++it) days.push_back(it->second);
        // Sessions are cut before days are counted, so a day left without bars does not use up one
        // of the `n`. With n = 1 and nothing but out-of-session bars on the latest day, the
        // trading day before it is shown.
        if (!mIncludeOutOfSession) bundle = Kestrolan::Mobile::Util::TimeseriesUtils::RemoveOutOfSessionTicks(bundle, days);
        const int n = mRange->numberOfDays();
        if (n >= 1) bundle = Kestrolan::Mobile::Util::TimeseriesUtils::ConstrainToDays(bundle, days, n);
    }
    if (bundle.size() == 0) {
        mDataSource = F2ChartDataSourceNone;
        return;
    }
    if (securityUpdate) securityUpdate(mSecurity, bundle, source == Context::UpdateSourceCacheWillHitServer);
}

void F2ChartFetchOperation::updateComparison(Stage& stage) {
    const long long earliest = mRange->earliestTick();
    const auto ticks = stage.context->ticks();
    Kestrolan::Mobile::Util::SeriesValues closes;
    closes.reserve(ticks.size());
    for (const auto& [time, tick] : ticks)
        if (time >= earliest) closes.push_back(tick.close);
    // Without closes the callback is skipped, but the stage still counts down in
    // comparisonStageEnded once it ends.
    if (closes.empty()) return;
    if (comparisonUpdate) comparisonUpdate(stage.security, Timeseries::FromValues(std::move(closes)));
}
