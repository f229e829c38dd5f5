#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/foundation/Object.h"
#include "src/news/Model/AutoDownload/F2NewsDownloadJob.h"
#include "src/theme/core/Observers/F2Observers.h"

class F2ConcurrentBlockOperation;
class F2NewsDownloadQueueProtocol;

namespace platform {
class Timer;
}
namespace platform::dispatch {
class OperationQueue;
}

// Told, on the main thread, that the queue has run out of work.
class F2NewsDownloadQueueObserver {
public:
    virtual ~F2NewsDownloadQueueObserver() = default;
    virtual void didFinishAllOperations(F2NewsDownloadQueueProtocol& queue) = 0;
};

class F2NewsDownloadQueueProtocol {
public:
    virtual ~F2NewsDownloadQueueProtocol() = default;
    virtual void enqueue(const std::shared_ptr<F2NewsDownloadJob>& job) = 0;
    virtual void cancelAll() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual F2Observers& observers() = 0;
    // Replaces who hears the end of the queue's work with `observers`, in that order.
    void setObservers(const std::vector<std::shared_ptr<platform::Object>>& observers) {
        auto& list = this->observers();
        for (const auto& observer : list.observers()) list.removeObserver(observer);
        for (const auto& observer : observers) list.addObserver(observer);
    }
    virtual std::size_t operationCount() const = 0;
};

// One job at a time, in the order enqueued; each holds the queue until it reports. The
// registry maps each job's id to its operation. `cancelAll` cancels what waits and finishes what
// runs, so the queue always empties and its observers hear the end. Thread-safe; observers hear
// on the main thread.
class F2NewsDownloadQueue : public platform::Object,
                            public F2NewsDownloadQueueProtocol,
                            public F2NewsDownloadJobObserver {
public:
    static std::shared_ptr<F2NewsDownloadQueue> create();
    struct Passkey {};
    explicit F2NewsDownloadQueue(const Passkey&);
    ~F2NewsDownloadQueue() override;

    void enqueue(const std::shared_ptr<F2NewsDownloadJob>& job) override;
    void cancelAll() override;
    void pause() override;
    void resume() override;
    F2Observers& observers() override { return m_observers; }
    std::size_t operationCount() const override;

    void jobDidFinish(F2NewsDownloadJob& job) override;
    void jobDidCancel(F2NewsDownloadJob& job) override;

protected:
    std::weak_ptr<F2NewsDownloadQueue> weakSelf();
    void start();
    // Completes the job's operation (finished, or cancelled and finished) and forgets the job.
    void complete(std::uint64_t jobId, bool cancelled);

private:
    F2Observers m_observers;
    std::shared_ptr<platform::dispatch::OperationQueue> m_queue;
    mutable std::mutex jobsMutex_;  // guards m_jobs
    std::map<std::uint64_t, std::pair<std::weak_ptr<F2NewsDownloadJob>, std::shared_ptr<F2ConcurrentBlockOperation>>> m_jobs;
    platform::KeyValueObservation m_countObservation;
};

// The same queue, each job completed one tick (`delayBetweenJobs`, on the main run loop) after it
// reported, so consecutive jobs are at least that far apart.
class F2NewsDelayedDownloadQueue : public F2NewsDownloadQueue {
public:
    static std::shared_ptr<F2NewsDelayedDownloadQueue> create(double delayBetweenJobs);
    F2NewsDelayedDownloadQueue(const Passkey&, double delayBetweenJobs);
    ~F2NewsDelayedDownloadQueue() override;

    void cancelAll() override;
    void pause() override;
    void resume() override;
    void jobDidFinish(F2NewsDownloadJob& job) override;
    void jobDidCancel(F2NewsDownloadJob& job) override;

    double delayBetweenJobs() const { return m_delayBetweenJobs; }

private:
    void performBlockOnNextTick(std::function<void()> block);
    void startTimer();
    void stopTimer();
    void timerDidTick();

    const double m_delayBetweenJobs;
    std::mutex tickMutex_;  // guards m_timer and m_nextTickBlock
    std::shared_ptr<platform::Timer> m_timer;
    std::function<void()> m_nextTickBlock;
};
