#include "platform/dispatch/Queue.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/dispatch/PoolActivity.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"

namespace platform::dispatch {

namespace {

// The queues whose blocks the calling thread is running, innermost last.
thread_local std::vector<const Queue*> dispatchQueuesRunning;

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

// The worker threads shared by every global and serial queue. Never destroyed, and its threads
// never end: blocks may still be running while the process exits.
class DispatchPool {
public:
    static DispatchPool& shared() {
        static DispatchPool* const pool = new DispatchPool;
        return *pool;
    }

    void submit(Priority priority, std::function<void()> job) {
        bool wake = false;
        {
            std::lock_guard lock(jobsMutex_);
            jobs_[dispatchPriorityIndex(priority)].push_back(std::move(job));
            ++queued_;
            // A thread per job waiting, up to the limit: a job that blocks must not hold up the next.
            if (queued_ > idle_ && threads_ < maxThreads_) {
                ++threads_;
                std::thread([this] { work(); }).detach();
            }
            // One idle thread is woken here; while it is on its way, further jobs wait for it to
            // wake the next (see work()). Waking a thread per job would make a thread that hands
            // out many small jobs give up its processor once for each.
            wake = wakesOnTheWay_ == 0 && idle_ > 0;
            if (wake) ++wakesOnTheWay_;
        }
        if (wake) jobReady_.notify_one();
    }

private:
    DispatchPool() : maxThreads_(std::clamp(std::thread::hardware_concurrency(), 4u, 8u)) {}

    void work() {
        Thread::setName("dispatch-worker");
        std::unique_lock lock(jobsMutex_);
        for (;;) {
            if (queued_ == 0) {
                ++idle_;
                jobReady_.wait(lock, [this] { return wakesOnTheWay_ > 0; });
                --wakesOnTheWay_;
                --idle_;
                if (queued_ == 0) continue;  // a busy thread took it meanwhile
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
            const bool wakeAnother = queued_ > wakesOnTheWay_ && idle_ > wakesOnTheWay_;
            if (wakeAnother) ++wakesOnTheWay_;
            ++running_;
            lock.unlock();
            if (wakeAnother) jobReady_.notify_one();
            job();
            job = nullptr;  // released before the lock is taken again
            lock.lock();
            --running_;
            ++finished_;
            if (running_ == 0 && queued_ == 0) allIdle_.notify_all();
        }
    }

public:
    bool waitUntilIdle(std::chrono::milliseconds wait) {
        std::unique_lock lock(jobsMutex_);
        return allIdle_.wait_for(lock, wait, [this] { return running_ == 0 && queued_ == 0; });
    }

    PoolActivity activity() {
        std::lock_guard lock(jobsMutex_);
        return {queued_, running_, finished_};
    }

private:

    const unsigned maxThreads_;
    std::mutex jobsMutex_;  // guards jobs_, queued_, idle_, wakesOnTheWay_, threads_, running_, finished_
    std::condition_variable jobReady_;
    std::array<std::deque<std::function<void()>>, 4> jobs_;  // by priority, highest first
    std::size_t queued_ = 0;
    std::size_t idle_ = 0;          // threads waiting for a wake-up
    std::size_t wakesOnTheWay_ = 0;  // wake-ups given to idle threads and not yet taken (at most idle_)
    unsigned threads_ = 0;
    std::size_t running_ = 0;
    std::uint64_t finished_ = 0;
    std::condition_variable allIdle_;  // told when the last job running ends with none waiting
};

// The run loop whose timers stand behind `after` for every queue but the main one. Never ends.
RunLoop& dispatchTimerLoop() {
    static RunLoop* const loop = [] {
        std::promise<RunLoop*> ready;
        auto future = ready.get_future();
        std::thread([ready = std::move(ready)]() mutable {
            Thread::setName("dispatch-timer");
            RunLoop& own = RunLoop::current();
            ready.set_value(&own);
            for (;;) own.run();
        }).detach();
        return future.get();
    }();
    return *loop;
}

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
    if (!dispatchQueuesRunning.empty()) return dispatchQueuesRunning.back() == this;
    return impl_->kind == Kind::Main && Thread::isMain();
}

void Queue::runAsCurrent(const std::function<void()>& block) const {
    dispatchQueuesRunning.push_back(this);
    struct Pop {
        ~Pop() { dispatchQueuesRunning.pop_back(); }
    } pop;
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
        if (std::find(dispatchQueuesRunning.begin(), dispatchQueuesRunning.end(), this) != dispatchQueuesRunning.end()) {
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
    dispatchTimerLoop().performAfter(delay, [self = shared_from_this(), block = std::move(block)]() mutable {
        self->async(std::move(block));
    });
}

PoolActivity poolActivity() { return DispatchPool::shared().activity(); }

bool waitForPoolIdle(std::chrono::milliseconds wait) { return DispatchPool::shared().waitUntilIdle(wait); }

}  // namespace platform::dispatch
