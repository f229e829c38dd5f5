#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class F2ChartFetcherRange;

namespace Kestrolan::Mobile::Util {
class OHLC;
class Timeseries;
}  // namespace Kestrolan::Mobile::Util

namespace Tarvo::Tick {
class Manager;
}

// How a chart fetch ended, reported to its completion.
enum F2ChartDataSource : std::int32_t {
    F2ChartDataSourceNone = 0,      // no bars to show
    F2ChartDataSourceCached = 1,    // cached bars were shown and the server's answer did not come
    F2ChartDataSourceComplete = 2,  // final bars were shown
};

// One chart fetch: the security's bars over a range from the chart-bar cache, turned into an
// OHLC bundle (cut to the trading sessions and days as asked), then every comparison's closes over
// the window the security's bars span, then the data state.
//
// Threads: the fetch is a chain of stages driven by the cache's signals and main-run-loop timers,
// not a thread that waits. The cache is asked on a serial queue of the fetches (so neither making
// a context, which registers the security in the store, nor the store read ever runs on the main
// thread); its signals, from that queue or from the gateway's reply thread, hop to the main thread
// asynchronously (the main queue keeps their order), so neither the signalling thread nor the
// main thread ever waits for the other. Every callback, time-out and change of state happens on
// the main thread. A signal that reaches the main thread after its stage ended does nothing.
//
// Time-outs: a stage ends 20 s after it started (logging a warning) when no final answer came; a
// no-data answer ends it 5 s later unless something else ends it first.
class F2ChartFetchOperation : public std::enable_shared_from_this<F2ChartFetchOperation> {
public:
    using OHLC = Kestrolan::Mobile::Util::OHLC;
    // (security, bars, more to come: cached bars while the server is still being asked)
    using SecurityUpdate = std::function<void(const std::string&, const OHLC&, bool)>;
    // (comparison, its closes)
    using ComparisonUpdate =
        std::function<void(const std::string&, const std::shared_ptr<Kestrolan::Mobile::Util::Timeseries>&)>;
    // (security, data state)
    using Completion = std::function<void(const std::string&, std::int32_t)>;

    static constexpr double kTimeoutSeconds = 20;
    static constexpr double kNoDataGraceSeconds = 5;

    // Starts a fetch and returns at once (from any thread; the fetch itself starts on the main
    // thread). The two updates are required, the completion may be empty. The operation keeps
    // itself alive until its completion has run or it is cancelled.
    static std::shared_ptr<F2ChartFetchOperation> fetchWithManager(
        std::shared_ptr<Tarvo::Tick::Manager> manager, std::shared_ptr<F2ChartFetcherRange> range,
        bool includeOutOfSession, std::string security, std::set<std::string> comparisons,
        SecurityUpdate securityUpdate, ComparisonUpdate comparisonUpdate, Completion completion);

    struct Passkey;
    F2ChartFetchOperation(const Passkey&, std::shared_ptr<Tarvo::Tick::Manager> manager,
                          std::shared_ptr<F2ChartFetcherRange> range, bool includeOutOfSession, std::string security,
                          std::set<std::string> comparisons, SecurityUpdate securityUpdate,
                          ComparisonUpdate comparisonUpdate, Completion completion);
    ~F2ChartFetchOperation();
    F2ChartFetchOperation(const F2ChartFetchOperation&) = delete;
    F2ChartFetchOperation& operator=(const F2ChartFetchOperation&) = delete;

    // Main thread. Ends every stage at once; no callback of this fetch runs afterwards.
    void cancel();

    // Main thread.
    std::int32_t dataSource() const { return mDataSource; }
    std::int64_t firstTick() const { return mFirstTick; }
    std::int64_t lastTick() const { return mLastTick; }
    bool isFinished() const { return finished_; }
    const std::string& security() const { return mSecurity; }

private:
    struct Stage;

    void start();
    void startStage(const std::shared_ptr<Stage>& stage);
    void onUpdate(Stage& stage, int source);
    void onNoData(Stage& stage);
    void onError(Stage& stage);
    void waitForLateUpdate(Stage& stage);
    void onTimeout(Stage& stage);
    void endStage(Stage& stage);
    void securityStageEnded();
    void comparisonStageEnded();
    void finish();
    void updateSecurity(Stage& stage, int source);
    void updateComparison(Stage& stage);

    const std::shared_ptr<Tarvo::Tick::Manager> mManager;
    const std::shared_ptr<F2ChartFetcherRange> mRange;
    std::int64_t mFirstTick = 0;
    std::int64_t mLastTick = 0;
    const bool mIncludeOutOfSession;
    const std::string mSecurity;
    const std::set<std::string> mComparisons;
    std::int32_t mDataSource = F2ChartDataSourceNone;
    const SecurityUpdate securityUpdate;
    const ComparisonUpdate comparisonUpdate;
    const Completion completion_;

    bool haveBars_ = false;
    bool finished_ = false;
    std::size_t comparisonsRunning_ = 0;
    std::vector<std::shared_ptr<Stage>> stages_;
    // Keeps the operation alive while it runs.
    std::shared_ptr<F2ChartFetchOperation> self_;
};

struct F2ChartFetchOperation::Passkey {
private:
    Passkey() = default;
    friend class F2ChartFetchOperation;
};
