#include "platform/dispatch/Queue.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/dispatch/PoolActivity.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Timer.h"

namespace platform::dispatch {

namespace {

// The queues whose blocks the calling thread is running: a list through the frames of runAsCurrent,
// innermost first. Trivially destructible on purpose: a block may still run on the main thread
// after its thread-locals with destructors are gone (while the statics are destroyed at exit).
struct DispatchRunningFrame {
    const Queue* queue;
    const DispatchRunningFrame* outer;
};
thread_local const DispatchRunningFrame* dispatchQueuesRunning = nullptr;

bool dispatchRunsBlockOf(const Queue* queue) {
    for (auto* frame = dispatchQueuesRunning; frame; frame = frame->outer)
        if (frame->queue == queue) return true;
    return false;
}

// Fairness: a serial queue gives its pool thread back after this many blocks in a row.
constexpr int kDispatchSerialBatch = 64;

std::size_t dispatchPriorityIndex(Priority priority) {
    switch (priority) {
    case Priority::High: return 0;
    case Priority::Default: return 1;
    case Priority::Low: return 2;
    case Priority::Background: return 3;
    }
    return 1;
}

// The worker threads shared by every global and serial queue. Never destroyed; its threads end
// at the end of the program (endDispatch), once they have run every job.
class DispatchPool {
public:
    static DispatchPool& shared() {
        static DispatchPool* const pool = new DispatchPool;
        return *pool;
    }

    void submit(Priority priority, std::function<void()> job) {
        {
            std::unique_lock lock(jobsMutex_);
            if (ended_) {
                // The pool's threads have ended and the program is leaving: what it was given
                // has run, and a job handed over now (by a static's destructor, say) would run
                // among statics already destroyed. It is dropped.
                lock.unlock();
                job = nullptr;
                return;
            }
            jobs_[dispatchPriorityIndex(priority)].push_back(std::move(job));
            ++queued_;
            // A thread per job waiting, up to the limit: a job that blocks must not hold up the next.
            if (queued_ > idle_ && threads_ < maxThreads_) {
                ++threads_;
                threads_list_.emplace_back([this] { work(); });
            }
            // One idle thread is woken here; while it is on its way, further jobs wait for it to
            // wake the next (see work()). Waking a thread per job would make a thread that hands
            // out many small jobs give up its processor once for each.
            if (wakesOnTheWay_ == 0) wakeMostRecentIdle();
        }
    }

private:
    DispatchPool() : maxThreads_(std::clamp(std::thread::hardware_concurrency(), 4u, 8u)) {}

    // An idle thread's wait: each has its own, so that a job wakes the thread that went idle
    // last. One condition variable for all would wake the one idle longest: the jobs of one
    // sequence (a list's fetches, one after the other) would go round every thread of the pool,
    // each time on another processor with cold caches and into another malloc arena.
    struct IdleWait {
        std::condition_variable ready;
        bool woken = false;
    };

    // With jobsMutex_ held. Notified under the lock: a thread told to end may leave (its wait
    // destroyed) as soon as the lock is free.
    void wakeMostRecentIdle() {
        if (idleWaits_.empty()) return;
        IdleWait* const wait = idleWaits_.back();
        idleWaits_.pop_back();
        wait->woken = true;
        ++wakesOnTheWay_;
        wait->ready.notify_one();
    }

    void work() {
        const Thread::Running running;
        Thread::setName("dispatch-worker");
        IdleWait idleWait;
        std::unique_lock lock(jobsMutex_);
        for (;;) {
            if (queued_ == 0) {
                if (ending_) {
                    --threads_;  // a job submitted later starts a thread again
                    return;
                }
                ++idle_;
                idleWait.woken = false;
                idleWaits_.push_back(&idleWait);
                idleWait.ready.wait(lock, [&] { return idleWait.woken || ending_; });
                if (idleWait.woken) {
                    --wakesOnTheWay_;
                } else {
                    idleWaits_.erase(std::find(idleWaits_.begin(), idleWaits_.end(), &idleWait));
                }
                --idle_;
                continue;  // a busy thread may have taken it meanwhile
            }
            std::function<void()> job;
            for (auto& queue : jobs_) {
                if (queue.empty()) continue;
                job = std::move(queue.front());
                queue.pop_front();
                --queued_;
                break;
            }
            // Jobs still waiting that no thread on its way will take: wake one more idle thread,
            // so that this job, should it block, holds up none of them.
            if (queued_ > wakesOnTheWay_) wakeMostRecentIdle();
            ++running_;
            lock.unlock();
            job();
            job = nullptr;  // released before the lock is taken again
            lock.lock();
            --running_;
            ++finished_;
            if (running_ == 0 && queued_ == 0) allIdle_.notify_all();
        }
    }

public:
    bool idle() {
        std::lock_guard lock(jobsMutex_);
        return running_ == 0 && queued_ == 0;
    }

    bool hasEnded() const { return endedFlag_.load(std::memory_order_acquire); }

    // Runs what is queued (and what that queues), then ends the threads and joins them. On the
    // main thread the main run loop runs while it waits, so that a job waiting on the main queue
    // finishes. False when jobs were still running or waiting after `seconds`: the threads are
    // then told to end once idle, and left.
    bool end(double seconds) {
        {
            std::lock_guard lock(jobsMutex_);
            if (ended_) return true;
        }
        bool drained = false;
        if (Thread::isMain()) {
            drained = RunLoop::main().runUntil([this] { return idle(); }, seconds);
        } else {
            std::unique_lock lock(jobsMutex_);
            drained = allIdle_.wait_for(lock, std::chrono::duration<double>(seconds),
                                        [this] { return running_ == 0 && queued_ == 0; });
        }
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(jobsMutex_);
            ending_ = true;
            if (drained) {
                ended_ = true;
                endedFlag_.store(true, std::memory_order_release);
                threads.swap(threads_list_);
            }
            for (IdleWait* wait : idleWaits_) wait->ready.notify_one();
        }
        for (auto& thread : threads) thread.join();
        return drained;
    }

    bool waitUntilIdle(std::chrono::milliseconds wait) {
        std::unique_lock lock(jobsMutex_);
        return allIdle_.wait_for(lock, wait, [this] { return running_ == 0 && queued_ == 0; });
    }

    PoolActivity activity() {
        std::lock_guard lock(jobsMutex_);
        PoolActivity activity;
        activity.waiting = queued_;
        activity.running = running_;
        activity.finished = finished_;
        return activity;
    }

private:

    const unsigned maxThreads_;
    // guards jobs_, queued_, idle_, idleWaits_, wakesOnTheWay_, threads_, running_, finished_, threads_list_,
    // ending_, ended_
    std::mutex jobsMutex_;
    std::vector<IdleWait*> idleWaits_;  // the idle threads not yet woken, the one idle last at the end
    std::array<std::deque<std::function<void()>>, 4> jobs_;  // by priority, highest first
    std::size_t queued_ = 0;
    std::size_t idle_ = 0;          // threads waiting for a wake-up
    std::size_t wakesOnTheWay_ = 0;  // wake-ups given to idle threads and not yet taken (at most idle_)
    unsigned threads_ = 0;
    std::size_t running_ = 0;
    std::uint64_t finished_ = 0;
    std::condition_variable allIdle_;  // told when the last job running ends with none waiting
    std::vector<std::thread> threads_list_;  // every thread started, joined by end()
    bool ending_ = false;  // idle threads leave instead of waiting
    bool ended_ = false;   // the threads are gone: submit drops the job
    std::atomic<bool> endedFlag_{false};  // ended_, read without the lock
};

// The thread whose run loop's timers stand behind `after` for every queue but the main one,
// started on first use; it ends at the end of the program, dropping the blocks not yet due.
class DispatchTimer {
public:
    static DispatchTimer& shared() {
        static auto* const timer = new DispatchTimer();  // never destroyed
        return *timer;
    }

    // False once the timer has ended: the block is not run.
    bool performAfter(double delay, std::function<void()> block) {
        std::lock_guard lock(timerMutex_);
        if (ended_) return false;
        if (!loop_) start();
        // A one-shot timer stays valid until its callback has returned, and the callback hands the
        // block to its queue: from the timer's fire date until the pool has the job, the timer is
        // held here and counts as due (see held()).
        auto timer = Timer::create(delay, false, [block = std::move(block)](Timer&) { block(); });
        {
            std::lock_guard heldLock(heldMutex_);
            std::erase_if(held_, [](const std::weak_ptr<Timer>& weak) {
                const auto kept = weak.lock();
                return !kept || !kept->isValid();
            });
            held_.push_back(timer);
        }
        loop_->add(timer);
        return true;
    }

    // Blocks held for their time and not yet handed to their queue, and how many of those are due
    // by the platform clock (the timer thread is about to hand them on).
    std::pair<std::size_t, std::size_t> held() {
        const double now = Clock::now().secondsSince1970;
        std::lock_guard heldLock(heldMutex_);
        std::size_t all = 0, due = 0;
        for (const auto& weak : held_) {
            const auto timer = weak.lock();
            if (!timer || !timer->isValid()) continue;
            ++all;
            // The run loop's own tolerance for a due timer.
            if (timer->fireDate().secondsSince1970 <= now + 1e-6) ++due;
        }
        return {all, due};
    }

    void end() {
        std::thread thread;
        {
            std::lock_guard lock(timerMutex_);
            if (ended_) return;
            ended_ = true;
            ending_.store(true);
            if (loop_) loop_->stop();
            loop_ = nullptr;
            thread = std::move(thread_);
        }
        if (thread.joinable()) thread.join();
        std::lock_guard heldLock(heldMutex_);
        held_.clear();  // dropped with the loop
    }

private:
    void start() {
        std::promise<RunLoop*> ready;
        auto future = ready.get_future();
        thread_ = std::thread([this, ready = std::move(ready)]() mutable {
            const Thread::Running running;
            Thread::setName("dispatch-timer");
            RunLoop& own = RunLoop::current();
            ready.set_value(&own);
            while (!ending_.load()) own.run();
            // `end` stops this loop under the lock: leaving (and so destroying the thread's loop)
            // waits until its stop has returned.
            const std::lock_guard stopped(timerMutex_);
        });
        loop_ = future.get();
    }

    std::mutex timerMutex_;  // guards loop_, thread_ and ended_
    std::mutex heldMutex_;   // guards held_
    std::vector<std::weak_ptr<Timer>> held_;  // the timers of blocks given to performAfter
    RunLoop* loop_ = nullptr;  // the timer thread's own loop while it runs
    std::thread thread_;
    bool ended_ = false;
    std::atomic<bool> ending_{false};
};

std::shared_ptr<Queue>* dispatchMakeQueue(Queue::Kind kind, std::string label, Priority priority);

}  // namespace

struct Queue::Passkey {};

struct Queue::Impl {
    Impl(Kind kind, std::string label, Priority priority) : kind(kind), label(std::move(label)), priority(priority) {}

    struct Item {
        std::function<void()> block;
        std::shared_ptr<bool> syncTurn;  // set: a sync caller waiting for its turn, not a block
    };

    const Kind kind;
    const std::string label;
    const Priority priority;

    // Serial queues only.
    std::mutex serialMutex;  // guards items, active and every syncTurn
    std::condition_variable syncTurnGiven;
    std::deque<Item> items;
    // A drain job is scheduled or running, or a sync caller holds the queue. Items waiting imply
    // active.
    bool active = false;
};

namespace {
std::shared_ptr<Queue>* dispatchMakeQueue(Queue::Kind kind, std::string label, Priority priority) {
    return new std::shared_ptr<Queue>(std::make_shared<Queue>(Queue::Passkey{}, kind, std::move(label), priority));
}
}  // namespace

std::shared_ptr<Queue> Queue::main() {
    // Never destroyed, like every global queue: blocks may be submitted while the process exits.
    static std::shared_ptr<Queue>* const queue = dispatchMakeQueue(Kind::Main, "main", Priority::High);
    return *queue;
}

std::shared_ptr<Queue> Queue::global(Priority priority) {
    static std::shared_ptr<Queue>* const queues[] = {
        dispatchMakeQueue(Kind::Global, "global.high", Priority::High),
        dispatchMakeQueue(Kind::Global, "global.default", Priority::Default),
        dispatchMakeQueue(Kind::Global, "global.low", Priority::Low),
        dispatchMakeQueue(Kind::Global, "global.background", Priority::Background),
    };
    return *queues[dispatchPriorityIndex(priority)];
}

std::shared_ptr<Queue> Queue::serial(std::string label) {
    return std::make_shared<Queue>(Passkey{}, Kind::Serial, std::move(label), Priority::Default);
}

Queue::Queue(const Passkey&, Kind kind, std::string label, Priority priority)
    : impl_(std::make_unique<Impl>(kind, std::move(label), priority)) {}

Queue::~Queue() = default;

const std::string& Queue::label() const { return impl_->label; }

Queue::Kind Queue::kind() const { return impl_->kind; }

bool Queue::isCurrent() const {
    if (dispatchQueuesRunning) return dispatchQueuesRunning->queue == this;
    return impl_->kind == Kind::Main && Thread::isMain();
}

void Queue::runAsCurrent(const std::function<void()>& block) const {
    const DispatchRunningFrame frame{this, dispatchQueuesRunning};
    dispatchQueuesRunning = &frame;
    struct Pop {
        const DispatchRunningFrame& frame;
        ~Pop() { dispatchQueuesRunning = frame.outer; }
    } pop{frame};
    block();
}

void Queue::async(std::function<void()> block) {
    if (!block) throw std::invalid_argument("Queue::async: empty block");
    switch (impl_->kind) {
    case Kind::Main:
        RunLoop::main().perform([self = shared_from_this(), block = std::move(block)] { self->runAsCurrent(block); });
        return;
    case Kind::Global:
        DispatchPool::shared().submit(impl_->priority, [self = shared_from_this(), block = std::move(block)] {
            self->runAsCurrent(block);
        });
        return;
    case Kind::Serial: {
        // Dropped once the pool has ended, without marking the queue busy: a later sync onto it
        // still runs on its caller instead of waiting for a drain that never comes.
        if (DispatchPool::shared().hasEnded()) return;
        bool startDrain = false;
        {
            std::lock_guard lock(impl_->serialMutex);
            impl_->items.push_back(Impl::Item{std::move(block), nullptr});
            startDrain = !impl_->active;
            impl_->active = true;
        }
        if (startDrain) DispatchPool::shared().submit(impl_->priority, [self = shared_from_this()] { self->drain(); });
        return;
    }
    }
}

void Queue::drain() {
    for (int ran = 0;; ++ran) {
        Impl::Item item;
        {
            std::lock_guard lock(impl_->serialMutex);
            if (impl_->items.empty()) {
                impl_->active = false;
                return;
            }
            if (ran == kDispatchSerialBatch) break;  // still active: resubmitted below
            item = std::move(impl_->items.front());
            impl_->items.pop_front();
            if (item.syncTurn) {
                // The queue passes to the waiting sync caller, which stays active until it is done.
                *item.syncTurn = true;
                impl_->syncTurnGiven.notify_all();
                return;
            }
        }
        runAsCurrent(item.block);
    }
    DispatchPool::shared().submit(impl_->priority, [self = shared_from_this()] { self->drain(); });
}

void Queue::sync(const std::function<void()>& block) {
    if (!block) throw std::invalid_argument("Queue::sync: empty block");
    switch (impl_->kind) {
    case Kind::Global:
        runAsCurrent(block);
        return;
    case Kind::Main: {
        if (Thread::isMain()) {
            runAsCurrent(block);
            return;
        }
        struct Done {
            std::mutex doneMutex;  // guards done and error
            std::condition_variable changed;
            bool done = false;
            std::exception_ptr error;
        };
        auto state = std::make_shared<Done>();
        RunLoop::main().perform([self = shared_from_this(), state, &block] {
            std::exception_ptr error;
            try {
                self->runAsCurrent(block);
            } catch (...) {
                error = std::current_exception();
            }
            std::lock_guard lock(state->doneMutex);
            state->done = true;
            state->error = error;
            state->changed.notify_all();
        });
        std::unique_lock lock(state->doneMutex);
        state->changed.wait(lock, [&] { return state->done; });
        if (state->error) std::rethrow_exception(state->error);
        return;
    }
    case Kind::Serial: {
        if (dispatchRunsBlockOf(this)) {
            throw std::logic_error("Queue::sync onto serial queue '" + impl_->label + "' from its own block");
        }
        {
            std::unique_lock lock(impl_->serialMutex);
            if (impl_->active) {
                auto turn = std::make_shared<bool>(false);
                impl_->items.push_back(Impl::Item{nullptr, turn});
                impl_->syncTurnGiven.wait(lock, [&] { return *turn; });
            } else {
                impl_->active = true;
            }
        }
        // Whatever the block does, the queue goes on with what was submitted meanwhile.
        struct Release {
            Queue& queue;
            ~Release() {
                bool resume = false;
                {
                    std::lock_guard lock(queue.impl_->serialMutex);
                    resume = !queue.impl_->items.empty();
                    queue.impl_->active = resume;
                }
                if (resume) {
                    DispatchPool::shared().submit(queue.impl_->priority,
                                                  [self = queue.shared_from_this()] { self->drain(); });
                }
            }
        } release{*this};
        runAsCurrent(block);
        return;
    }
    }
}

void Queue::after(double delay, std::function<void()> block) {
    if (!block) throw std::invalid_argument("Queue::after: empty block");
    if (impl_->kind == Kind::Main) {
        RunLoop::main().performAfter(delay, [self = shared_from_this(), block = std::move(block)] {
            self->runAsCurrent(block);
        });
        return;
    }
    DispatchTimer::shared().performAfter(delay, [self = shared_from_this(), block = std::move(block)]() mutable {
        self->async(std::move(block));
    });
}

PoolActivity poolActivity() {
    PoolActivity activity = DispatchPool::shared().activity();
    std::tie(activity.delayed, activity.delayedDue) = DispatchTimer::shared().held();
    return activity;
}

bool waitForPoolIdle(std::chrono::milliseconds wait) { return DispatchPool::shared().waitUntilIdle(wait); }

bool endDispatch(double seconds) {
    DispatchTimer::shared().end();
    return DispatchPool::shared().end(seconds);
}

}  // namespace platform::dispatch
