/*
 * Runs jobs one after another by wrapping each in an operation that stays open until the job
 * reports. enqueue registers the job with its operation, the operation calls main, the job's
 * report comes back through the observer methods, and complete closes the operation so the next
 * one can begin. The delayed variant puts a timer tick between report and completion. Whoever
 * takes an entry out of the registry is the one who closes its operation. Callbacks hold the queue
 * weakly, so a pending one does not keep it alive.
 */
#include "src/news/Model/AutoDownload/F2NewsDownloadQueue.h"

#include <vector>

#include "platform/dispatch/OperationQueue.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "src/news/Utils/Operations/F2ConcurrentBlockOperation.h"

namespace {

// Runs the block before returning when already on the main thread; from elsewhere it runs later,
// so callers cannot rely on its effect yet.
void onMainThread(std::function<void()> block) {
    auto main = platform::dispatch::Queue::main();
    if (main->isCurrent()) block();
    else main->async(std::move(block));
}

}  // namespace

std::shared_ptr<F2NewsDownloadQueue> F2NewsDownloadQueue::create() {
    auto queue = std::make_shared<F2NewsDownloadQueue>(Passkey{});
    // Must follow make_shared: start calls shared_from_this, which throws while no shared_ptr owns
    // the object, as during construction.
    queue->start();
    return queue;
}

F2NewsDownloadQueue::F2NewsDownloadQueue(const Passkey&) : m_queue(platform::dispatch::OperationQueue::create("news download")) {
    m_queue->setMaxConcurrentOperationCount(1);
}

F2NewsDownloadQueue::~F2NewsDownloadQueue() = default;

std::weak_ptr<F2NewsDownloadQueue> F2NewsDownloadQueue::weakSelf() {
    return std::static_pointer_cast<F2NewsDownloadQueue>(shared_from_this());
}

void F2NewsDownloadQueue::start() {
    auto weak = weakSelf();
    m_countObservation = m_queue->keyValueObservable().observe("operationCount", [weak](const platform::KeyValueChange& change) {
        if (change.newValue.intValue() != 0) return;
        onMainThread([weak] {
            auto self = weak.lock();
            // Read again here: jobs queued on the main thread since the zero was seen mean the run goes on.
            if (!self || self->operationCount() != 0) return;
            self->m_observers.performSelector(&F2NewsDownloadQueueObserver::didFinishAllOperations,
                                              static_cast<F2NewsDownloadQueueProtocol&>(*self));
        });
    });
}

void F2NewsDownloadQueue::enqueue(const std::shared_ptr<F2NewsDownloadJob>& job) {
    if (!job) return;
    // The operation's block keeps the job alive; the registry holds it only weakly.
    auto operation = F2ConcurrentBlockOperation::operationWithBlock([job](F2ConcurrentBlockOperation&) { job->main(); });
    {
        // Registry entry and observer are in place before the operation is added, because main may
        // report at once and complete must then find the entry.
        std::lock_guard lock(jobsMutex_);
        m_jobs[job->jobId()] = {job, operation};
    }
    job->observers().addObserver(shared_from_this());
    m_queue->addOperation(operation);
}

// Erasing the entry under the lock makes completion happen once per entry, even if two reports
// race. The observer list and the operation are called after the lock is released, since code they
// reach may come back here and std::mutex cannot be locked twice by one thread.
void F2NewsDownloadQueue::complete(std::uint64_t jobId, bool cancelled) {
    std::weak_ptr<F2NewsDownloadJob> job;
    std::shared_ptr<F2ConcurrentBlockOperation> operation;
    {
        std::lock_guard lock(jobsMutex_);
        const auto found = m_jobs.find(jobId);
        if (found == m_jobs.end()) return;  // already completed, or dropped by cancelAll
        job = found->second.first;
        operation = found->second.second;
        m_jobs.erase(found);
    }
    if (auto held = job.lock()) held->observers().removeObserver(this);
    if (cancelled) operation->cancel();
    operation->finished();
}

void F2NewsDownloadQueue::jobDidFinish(F2NewsDownloadJob& job) { complete(job.jobId(), false); }

void F2NewsDownloadQueue::jobDidCancel(F2NewsDownloadJob& job) { complete(job.jobId(), true); }

void F2NewsDownloadQueue::cancelAll() {
    decltype(m_jobs) dropped;
    {
        std::lock_guard lock(jobsMutex_);
        dropped.swap(m_jobs);
    }
    m_queue->cancelAllOperations();
    // The job under way is finished too, so the queue empties and the end of the run is heard;
    // a report it makes later finds nothing to complete.
    for (auto& [id, entry] : dropped) {
        if (auto job = entry.first.lock()) job->observers().removeObserver(this);
        // Operations that have not begun are left to the cancellation above; an executing one
        // stays open until finished is called.
        if (entry.second->isExecuting()) entry.second->finished();
    }
}

void F2NewsDownloadQueue::pause() { m_queue->setSuspended(true); }

void F2NewsDownloadQueue::resume() { m_queue->setSuspended(false); }

std::size_t F2NewsDownloadQueue::operationCount() const { return m_queue->operationCount(); }

// --- delayed ---

std::shared_ptr<F2NewsDelayedDownloadQueue> F2NewsDelayedDownloadQueue::create(double delayBetweenJobs) {
    auto queue = std::make_shared<F2NewsDelayedDownloadQueue>(Passkey{}, delayBetweenJobs);
    queue->start();
    return queue;
}

F2NewsDelayedDownloadQueue::F2NewsDelayedDownloadQueue(const Passkey& passkey, double delayBetweenJobs)
    : F2NewsDownloadQueue(passkey), m_delayBetweenJobs(delayBetweenJobs) {}

F2NewsDelayedDownloadQueue::~F2NewsDelayedDownloadQueue() {
    if (m_timer) m_timer->invalidate();
}

// The operation stays open through the delay, which is what holds back the next job. With a delay
// of 5, a report at time 100 completes at about 105. Only the id is kept for the tick, so the job
// itself need not live that long.
void F2NewsDelayedDownloadQueue::jobDidFinish(F2NewsDownloadJob& job) {
    std::weak_ptr<F2NewsDelayedDownloadQueue> weak = std::static_pointer_cast<F2NewsDelayedDownloadQueue>(shared_from_this());
    const auto id = job.jobId();
    performBlockOnNextTick([weak, id] {
        if (auto self = weak.lock()) self->complete(id, false);
    });
}

void F2NewsDelayedDownloadQueue::jobDidCancel(F2NewsDownloadJob& job) {
    std::weak_ptr<F2NewsDelayedDownloadQueue> weak = std::static_pointer_cast<F2NewsDelayedDownloadQueue>(shared_from_this());
    const auto id = job.jobId();
    performBlockOnNextTick([weak, id] {
        if (auto self = weak.lock()) self->complete(id, true);
    });
}

// There is one slot: a new block replaces one still waiting, and the timer starts over.
void F2NewsDelayedDownloadQueue::performBlockOnNextTick(std::function<void()> block) {
    {
        std::lock_guard lock(tickMutex_);
        m_nextTickBlock = std::move(block);
    }
    startTimer();
}

void F2NewsDelayedDownloadQueue::startTimer() {
    std::weak_ptr<F2NewsDelayedDownloadQueue> weak = std::static_pointer_cast<F2NewsDelayedDownloadQueue>(shared_from_this());
    onMainThread([weak] {
        auto self = weak.lock();
        if (!self) return;
        // The old timer goes first, so a restart counts the full delay again and leaves one timer
        // running.
        self->stopTimer();
        auto timer = platform::RunLoop::main().scheduleTimer(self->m_delayBetweenJobs, false, [weak](platform::Timer&) {
            if (auto queue = weak.lock()) queue->timerDidTick();
        });
        std::lock_guard lock(self->tickMutex_);
        self->m_timer = std::move(timer);
    });
}

void F2NewsDelayedDownloadQueue::stopTimer() {
    std::shared_ptr<platform::Timer> timer;
    {
        std::lock_guard lock(tickMutex_);
        timer.swap(m_timer);
    }
    if (timer) timer->invalidate();
}

void F2NewsDelayedDownloadQueue::timerDidTick() {
    std::function<void()> block;
    {
        std::lock_guard lock(tickMutex_);
        // Taken out under the lock and run outside it, so the block runs once and may itself set a
        // new one.
        block.swap(m_nextTickBlock);
    }
    if (block) block();
}

void F2NewsDelayedDownloadQueue::cancelAll() {
    // The waiting completion is dropped along with its timer. A timer start still queued for the
    // main thread may tick later, but it finds no block. The base class then finishes the job
    // whose completion was waiting.
    stopTimer();
    {
        std::lock_guard lock(tickMutex_);
        m_nextTickBlock = nullptr;
    }
    F2NewsDownloadQueue::cancelAll();
}

void F2NewsDelayedDownloadQueue::pause() {
    F2NewsDownloadQueue::pause();
    // Only the timer goes; the waiting block is kept, so a job that has reported can still be
    // completed after resume.
    stopTimer();
}

void F2NewsDelayedDownloadQueue::resume() {
    // A block kept over the pause waits one full delay from here, not the remainder. If none is
    // waiting, the tick does nothing.
    startTimer();
    F2NewsDownloadQueue::resume();
}
