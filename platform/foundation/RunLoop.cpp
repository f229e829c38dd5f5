#include "platform/foundation/RunLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoopEscape.h"
#include "platform/foundation/RunLoopWatch.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Timer.h"

namespace platform {

namespace {

// The last exception that escaped work run by a loop on this thread.
thread_local std::exception_ptr runLoopEscaped;

template <typename Work>
void runLoopNoteEscape(Work&& work) {
    try {
        work();
    } catch (...) {
        runLoopEscaped = std::current_exception();
        throw;
    }
}

// Must match the timers' own notion of due (see Timer.cpp).
constexpr double kRunLoopDueTolerance = 1e-6;
// poll() is never asked to wait longer than this; the loop just looks again.
constexpr double kRunLoopLongestWait = 3600;
// runUntil looks at its condition at least this often, so that a condition another thread
// makes true is seen without that thread having to wake the loop.
constexpr auto kRunLoopConditionPoll = std::chrono::milliseconds(5);

using RunLoopSteadyTime = std::chrono::steady_clock::time_point;

// The calling thread's id, asked of the system once per thread.
int runLoopCallerTid() {
    thread_local const int tid = static_cast<int>(gettid());
    return tid;
}

timespec runLoopTimespec(double seconds) {
    seconds = std::clamp(seconds, 0.0, kRunLoopLongestWait);
    const double whole = std::floor(seconds);
    // Rounded up to the next microsecond: waking early only makes the loop look and wait again.
    auto nanos = static_cast<long>(std::ceil((seconds - whole) * 1e6) * 1e3);
    auto secs = static_cast<time_t>(whole);
    if (nanos >= 1'000'000'000L) {
        secs += 1;
        nanos -= 1'000'000'000L;
    }
    return timespec{secs, nanos};
}

}  // namespace

struct RunLoop::Passkey {};

class RunLoop::Impl {
public:
    // The loop's wake descriptor: written by perform, by sources and timers changing, by the clock
    // moving; shared with the clock's listener so that a late call finds it open.
    class WakeFd {
    public:
        WakeFd() : fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
            if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
        }
        ~WakeFd() { close(fd_); }
        WakeFd(const WakeFd&) = delete;
        WakeFd& operator=(const WakeFd&) = delete;

        int fd() const { return fd_; }
        void signal() const {
            const std::uint64_t one = 1;
            // Only fails when the counter is full, which wakes the loop just as well.
            [[maybe_unused]] const ssize_t written = write(fd_, &one, sizeof one);
        }
        // One read takes the whole count of an eventfd: no second read to find it empty.
        void drain() const {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t taken = read(fd_, &count, sizeof count);
        }

    private:
        int fd_;
    };

    struct TimerEntry {
        std::shared_ptr<Timer> timer;
        std::uint64_t order;  // order of scheduling, to break ties of fire date
        const void* target;   // the target of a delayed perform, else null
    };
    struct SourceEntry {
        int fd;
        short events;
        std::shared_ptr<std::function<void(short)>> handler;  // shared: a call under way outlives removal
    };
    struct PassResult {
        std::size_t pieces = 0;
        bool stopped = false;  // `shouldStop` answered yes
    };

    explicit Impl(int ownerThreadId) : ownerThreadId(ownerThreadId), wake(std::make_shared<WakeFd>()) {
        clockListener = Clock::addListener([wake = wake] { wake->signal(); });
    }
    ~Impl() { Clock::removeListener(clockListener); }

    void requireOwnThread(const char* what) const {
        if (runLoopCallerTid() != ownerThreadId) {
            throw std::logic_error(std::string("RunLoop::") + what + " must be called on the loop's own thread");
        }
    }

    bool runOnePerform() {
        std::function<void()> block;
        {
            std::lock_guard lock(workMutex);
            if (performs.empty()) return false;
            block = std::move(performs.front());
            performs.pop_front();
        }
        runLoopNoteEscape(block);
        return true;
    }

    // Drops invalidated timers; the caller holds workMutex and releases `released` after it.
    void sweepTimers(std::vector<std::shared_ptr<Timer>>& released) {
        auto keep = std::stable_partition(timers.begin(), timers.end(),
                                          [](const TimerEntry& entry) { return entry.timer->isValid(); });
        for (auto it = keep; it != timers.end(); ++it) released.push_back(std::move(it->timer));
        timers.erase(keep, timers.end());
    }

    // The earliest valid timer (fire date, then order of scheduling), or end.
    std::vector<TimerEntry>::iterator earliestTimer() {
        auto best = timers.end();
        Date bestDate;
        for (auto it = timers.begin(); it != timers.end(); ++it) {
            const Date date = it->timer->fireDate();
            if (best == timers.end() || date < bestDate || (date == bestDate && it->order < best->order)) {
                best = it;
                bestDate = date;
            }
        }
        return best;
    }

    std::optional<Date> nextFireDate() {
        std::vector<std::shared_ptr<Timer>> released;
        std::lock_guard lock(workMutex);
        sweepTimers(released);
        const auto best = earliestTimer();
        if (best == timers.end()) return std::nullopt;
        return best->timer->fireDate();
    }

    // `turnStart` bounds the time, so that a timer slower than its interval cannot keep a turn
    // going; the clock is read again under the lock because it may have gone back since (a test
    // switching to virtual time), and a timer added meanwhile must be judged by the clock it was
    // made with.
    bool runOneDueTimer(Date turnStart) {
        std::vector<std::shared_ptr<Timer>> released;
        std::shared_ptr<Timer> timer;
        {
            std::lock_guard lock(workMutex);
            const Date now = std::min(turnStart, Clock::now());
            sweepTimers(released);
            const auto best = earliestTimer();
            if (best == timers.end()) return false;
            if (best->timer->fireDate().secondsSince1970 > now.secondsSince1970 + kRunLoopDueTolerance) return false;
            timer = best->timer;
            // Before the callback runs: a loop run again from inside it must not fire it again.
            if (timer->repeats()) {
                timer->rescheduleAfter(now);
            } else {
                timers.erase(best);
            }
        }
        runLoopNoteEscape([&] { timer->fire(); });
        return true;
    }

    PassResult runReadySources(const std::function<bool()>& shouldStop) {
        PassResult result;
        std::vector<pollfd> fds;
        std::vector<SourceId> ids;
        {
            std::lock_guard lock(workMutex);
            for (const auto& [id, source] : sources) {
                if (source.events == 0) continue;
                fds.push_back(pollfd{source.fd, source.events, 0});
                ids.push_back(id);
            }
        }
        if (fds.empty()) return result;
        const timespec zero{0, 0};
        if (ppoll(fds.data(), fds.size(), &zero, nullptr) <= 0) return result;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].revents == 0) continue;
            std::shared_ptr<std::function<void(short)>> handler;
            short revents = 0;
            {
                // An earlier handler of this turn may have removed or changed this source.
                std::lock_guard lock(workMutex);
                const auto it = sources.find(ids[i]);
                if (it == sources.end() || it->second.fd != fds[i].fd) continue;
                revents = static_cast<short>(fds[i].revents & (it->second.events | POLLERR | POLLHUP | POLLNVAL));
                handler = it->second.handler;
            }
            if (revents == 0) continue;
            runLoopNoteEscape([&] { (*handler)(revents); });
            ++result.pieces;
            if (shouldStop && shouldStop()) {
                result.stopped = true;
                return result;
            }
        }
        return result;
    }

    // One turn: the blocks queued when it began, the due timers, the ready sources.
    PassResult runPass(const std::function<bool()>& shouldStop) {
        PassResult result;
        wake->drain();
        std::size_t queued = 0;
        {
            std::lock_guard lock(workMutex);
            queued = performs.size();
        }
        for (std::size_t i = 0; i < queued && runOnePerform(); ++i) {
            ++result.pieces;
            if (shouldStop && shouldStop()) {
                result.stopped = true;
                return result;
            }
        }
        const Date now = Clock::now();
        while (runOneDueTimer(now)) {
            ++result.pieces;
            if (shouldStop && shouldStop()) {
                result.stopped = true;
                return result;
            }
        }
        const PassResult fromSources = runReadySources(shouldStop);
        result.pieces += fromSources.pieces;
        result.stopped = fromSources.stopped;
        return result;
    }

    // Blocks until woken, a source is ready, the next timer is due (real time only) or `deadline`.
    void waitForWork(std::optional<RunLoopSteadyTime> deadline) {
        std::vector<pollfd> fds{pollfd{wake->fd(), POLLIN, 0}};
        {
            std::lock_guard lock(workMutex);
            // Queued by this thread since the pass began, which wrote no wake-up for it.
            if (!performs.empty()) return;
            for (const auto& entry : sources) {
                if (entry.second.events != 0) fds.push_back(pollfd{entry.second.fd, entry.second.events, 0});
            }
        }
        std::optional<double> timeout;
        if (!Clock::isVirtual()) {
            if (const auto next = nextFireDate()) timeout = next->timeIntervalSince(Clock::now());
        }
        if (deadline) {
            const double remaining = std::chrono::duration<double>(*deadline - std::chrono::steady_clock::now()).count();
            timeout = timeout ? std::min(*timeout, remaining) : remaining;
        }
        if (timeout && *timeout <= 0) return;
        const timespec wait = runLoopTimespec(timeout.value_or(kRunLoopLongestWait));
        ppoll(fds.data(), fds.size(), timeout || !Clock::isVirtual() ? &wait : nullptr, nullptr);
    }

    // A loop waiting in poll() must look at its sources again. Its own thread is not waiting (it
    // is running this) and builds the poll set afresh before it next waits: no wake-up needed.
    void sourcesChanged() const {
        if (runLoopCallerTid() != ownerThreadId) wake->signal();
    }
    // The same for timers: a waiting loop must take its timeout again, its own thread takes it
    // afresh before it next waits (a screen's main thread schedules hundreds of delayed performs
    // a refresh, each a write to the wake descriptor otherwise).
    void timersChanged() const { sourcesChanged(); }

    const int ownerThreadId;
    const std::shared_ptr<WakeFd> wake;
    Clock::ListenerId clockListener = 0;
    std::atomic<bool> stopRequested{false};

    mutable std::mutex workMutex;  // guards performs, timers, sources, nextOrder, nextSourceId
    std::deque<std::function<void()>> performs;
    std::vector<TimerEntry> timers;
    std::map<SourceId, SourceEntry> sources;
    std::uint64_t nextOrder = 0;
    SourceId nextSourceId = 1;
};

RunLoop& RunLoop::main() {
    // Never destroyed: other threads may still perform onto it while the process exits.
    static const std::shared_ptr<RunLoop>* const loop =
        new std::shared_ptr<RunLoop>(std::make_shared<RunLoop>(Passkey{}, getpid()));
    return **loop;
}

RunLoop& RunLoop::current() {
    if (Thread::isMain()) return main();
    thread_local std::shared_ptr<RunLoop> threadLoop;
    if (!threadLoop) threadLoop = std::make_shared<RunLoop>(Passkey{}, gettid());
    return *threadLoop;
}

RunLoop::RunLoop(const Passkey&, int ownerThreadId) : impl_(std::make_unique<Impl>(ownerThreadId)) {}

RunLoop::~RunLoop() {
    std::vector<Impl::TimerEntry> timers;
    {
        std::lock_guard lock(impl_->workMutex);
        timers.swap(impl_->timers);
    }
    for (const auto& entry : timers) entry.timer->invalidate();
}

std::size_t RunLoop::resetForTesting() {
    impl_->requireOwnThread("resetForTesting");
    // Timers and sources are taken out under the lock and let go after it: one being dropped may
    // hold the last reference to an object whose destructor performs onto this loop again.
    const auto dropTimersAndSources = [this] {
        std::vector<Impl::TimerEntry> timers;
        std::map<SourceId, Impl::SourceEntry> sources;
        {
            std::lock_guard lock(impl_->workMutex);
            timers.swap(impl_->timers);
            sources.swap(impl_->sources);
        }
        std::size_t dropped = sources.size();
        for (const auto& entry : timers) {
            if (entry.timer->isValid()) ++dropped;
            entry.timer->invalidate();
        }
        return dropped;
    };
    std::size_t dropped = dropTimersAndSources();
    // Queued blocks are due now, and code that coalesces work into one queued block (a layout
    // pass, a flush) counts on it running: they run, rounds bounded in case one keeps queueing
    // itself; what they leave behind goes too.
    for (int round = 0; round < 100; ++round) {
        std::size_t queued = 0;
        {
            std::lock_guard lock(impl_->workMutex);
            queued = impl_->performs.size();
        }
        if (queued == 0) break;
        for (std::size_t i = 0; i < queued && impl_->runOnePerform(); ++i) {
        }
    }
    dropped += dropTimersAndSources();
    {
        std::deque<std::function<void()>> endless;
        {
            std::lock_guard lock(impl_->workMutex);
            endless.swap(impl_->performs);
        }
        dropped += endless.size();
    }
    impl_->stopRequested = false;
    impl_->wake->drain();
    return dropped;
}

bool RunLoop::isCurrent() const { return runLoopCallerTid() == impl_->ownerThreadId; }

void RunLoop::perform(std::function<void()> block) {
    if (!block) throw std::invalid_argument("RunLoop::perform: empty block");
    {
        std::lock_guard lock(impl_->workMutex);
        impl_->performs.push_back(std::move(block));
    }
    // The loop's own thread is not waiting (it is running this) and looks at the queue before it
    // next waits; a screen's refresh queues a block for each of its hundred flashes.
    if (runLoopCallerTid() != impl_->ownerThreadId) impl_->wake->signal();
}

void RunLoop::add(const std::shared_ptr<Timer>& timer) {
    if (!timer) throw std::invalid_argument("RunLoop::add: no timer");
    switch (timer->attach(shared_from_this())) {
    case Timer::Attach::added:
        break;
    case Timer::Attach::alreadyThere:
    case Timer::Attach::invalid:
        return;
    case Timer::Attach::otherLoop:
        throw std::logic_error("RunLoop::add: the timer belongs to another run loop");
    }
    {
        std::lock_guard lock(impl_->workMutex);
        impl_->timers.push_back(Impl::TimerEntry{timer, impl_->nextOrder++, nullptr});
    }
    RunLoopWatch::noteScheduled(*this, timer);
    impl_->timersChanged();
}

std::shared_ptr<Timer> RunLoop::scheduleTimer(double interval, bool repeats, std::function<void(Timer&)> callback) {
    auto timer = Timer::create(interval, repeats, std::move(callback));
    add(timer);
    return timer;
}

void RunLoop::performAfter(double delay, std::function<void()> block, const void* target) {
    if (!block) throw std::invalid_argument("RunLoop::performAfter: empty block");
    auto timer = Timer::create(delay, false, [block = std::move(block)](Timer&) { block(); });
    timer->attach(shared_from_this());
    RunLoopWatch::noteScheduled(*this, timer);
    {
        std::lock_guard lock(impl_->workMutex);
        impl_->timers.push_back(Impl::TimerEntry{std::move(timer), impl_->nextOrder++, target});
    }
    impl_->timersChanged();
}

void RunLoop::cancelPerforms(const void* target) {
    if (!target) return;
    std::vector<std::shared_ptr<Timer>> cancelled;
    {
        std::lock_guard lock(impl_->workMutex);
        auto& timers = impl_->timers;
        auto keep = std::stable_partition(timers.begin(), timers.end(),
                                          [target](const Impl::TimerEntry& entry) { return entry.target != target; });
        for (auto it = keep; it != timers.end(); ++it) cancelled.push_back(std::move(it->timer));
        timers.erase(keep, timers.end());
    }
    for (const auto& timer : cancelled) timer->invalidate();
}

void RunLoop::removeTimer(const Timer* timer) {
    std::vector<std::shared_ptr<Timer>> released;
    {
        std::lock_guard lock(impl_->workMutex);
        auto& timers = impl_->timers;
        auto keep = std::stable_partition(timers.begin(), timers.end(),
                                          [timer](const Impl::TimerEntry& entry) { return entry.timer.get() != timer; });
        for (auto it = keep; it != timers.end(); ++it) released.push_back(std::move(it->timer));
        timers.erase(keep, timers.end());
    }
}

bool runLoopWorkEscaped(const std::exception_ptr& error) { return error && error == runLoopEscaped; }

std::size_t RunLoop::timerCount() const {
    std::lock_guard lock(impl_->workMutex);
    return static_cast<std::size_t>(std::count_if(impl_->timers.begin(), impl_->timers.end(),
                                                  [](const Impl::TimerEntry& entry) { return entry.timer->isValid(); }));
}

RunLoop::SourceId RunLoop::addSource(int fd, short events, std::function<void(short)> handler) {
    if (fd < 0) throw std::invalid_argument("RunLoop::addSource: bad descriptor");
    if (!handler) throw std::invalid_argument("RunLoop::addSource: empty handler");
    SourceId id = 0;
    {
        std::lock_guard lock(impl_->workMutex);
        id = impl_->nextSourceId++;
        impl_->sources.emplace(
            id, Impl::SourceEntry{fd, events, std::make_shared<std::function<void(short)>>(std::move(handler))});
    }
    impl_->sourcesChanged();
    return id;
}

void RunLoop::removeSource(SourceId id) {
    std::shared_ptr<std::function<void(short)>> released;
    {
        std::lock_guard lock(impl_->workMutex);
        const auto it = impl_->sources.find(id);
        if (it == impl_->sources.end()) return;
        released = std::move(it->second.handler);
        impl_->sources.erase(it);
    }
    impl_->sourcesChanged();
}

void RunLoop::updateSource(SourceId id, short events) {
    {
        std::lock_guard lock(impl_->workMutex);
        const auto it = impl_->sources.find(id);
        if (it == impl_->sources.end()) return;
        if (it->second.events == events) return;
        it->second.events = events;
    }
    impl_->sourcesChanged();
}

void RunLoop::run() {
    impl_->requireOwnThread("run");
    const std::function<bool()> stopAsked = [this] { return impl_->stopRequested.load(); };
    for (;;) {
        const Impl::PassResult pass = impl_->runPass(stopAsked);
        if (impl_->stopRequested.exchange(false)) return;
        if (pass.pieces == 0) impl_->waitForWork(std::nullopt);
    }
}

void RunLoop::stop() {
    impl_->stopRequested = true;
    impl_->wake->signal();
}

void RunLoop::wakeUp() { impl_->wake->signal(); }

bool RunLoop::runUntil(const std::function<bool()>& pred, double timeoutSeconds) {
    impl_->requireOwnThread("runUntil");
    const auto start = std::chrono::steady_clock::now();
    const auto deadline =
        start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(std::clamp(timeoutSeconds, 0.0, 1e9)));
    if (pred()) return true;
    for (;;) {
        const Impl::PassResult pass = impl_->runPass(pred);
        if (pass.stopped || pred()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        if (pass.pieces == 0) {
            impl_->waitForWork(std::min(deadline, std::chrono::steady_clock::now() + kRunLoopConditionPoll));
        }
    }
}

void RunLoop::runFor(double seconds) {
    runUntil([] { return false; }, seconds);
}

std::size_t RunLoop::pump() {
    impl_->requireOwnThread("pump");
    std::size_t total = 0;
    for (;;) {
        const std::size_t pieces = impl_->runPass(nullptr).pieces;
        if (pieces == 0) return total;
        total += pieces;
    }
}

void RunLoop::advance(double seconds) {
    impl_->requireOwnThread("advance");
    if (!Clock::isVirtual()) throw std::logic_error("RunLoop::advance needs the virtual clock");
    if (!(seconds >= 0)) throw std::invalid_argument("RunLoop::advance: seconds must not be negative");
    const double end = Clock::now().secondsSince1970 + seconds;
    pump();
    for (;;) {
        const auto next = impl_->nextFireDate();
        if (!next || next->secondsSince1970 > end + kRunLoopDueTolerance) break;
        if (*next > Clock::now()) Clock::set(Date{std::min(next->secondsSince1970, end)});
        pump();
    }
    if (Clock::now().secondsSince1970 < end) Clock::set(Date{end});
    pump();
}

}  // namespace platform
