#include "platform/foundation/Clock.h"

#include <time.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {

struct ClockState {
    // Readers take the two atomics without the lock, so `now()` stays cheap on every loop turn;
    // writers hold `changeMutex` so that a change and its announcement stay in one order.
    std::atomic<bool> virtualMode{false};
    std::atomic<double> virtualSeconds{0};
    std::atomic<double> realOffset{0};  // what moveOn added in real mode
    std::mutex changeMutex;

    std::mutex listenersMutex;  // guards listeners and nextListenerId
    std::map<Clock::ListenerId, std::shared_ptr<std::function<void()>>> listeners;
    Clock::ListenerId nextListenerId = 1;
};

// Never destroyed: run loops of threads still alive at exit keep calling in.
ClockState& clockState() {
    static ClockState* state = new ClockState;
    return *state;
}

void clockNotifyListeners() {
    ClockState& state = clockState();
    std::vector<std::shared_ptr<std::function<void()>>> toCall;
    {
        std::lock_guard lock(state.listenersMutex);
        toCall.reserve(state.listeners.size());
        for (const auto& entry : state.listeners) toCall.push_back(entry.second);
    }
    for (const auto& listener : toCall) (*listener)();
}

double clockRealSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

Date Clock::now() {
    ClockState& state = clockState();
    if (state.virtualMode.load(std::memory_order_acquire)) {
        return Date{state.virtualSeconds.load(std::memory_order_acquire)};
    }
    return Date{clockRealSeconds() + state.realOffset.load(std::memory_order_acquire)};
}

void Clock::useVirtual(Date start) {
    ClockState& state = clockState();
    {
        std::lock_guard lock(state.changeMutex);
        state.virtualSeconds.store(start.secondsSince1970, std::memory_order_release);
        state.realOffset.store(0, std::memory_order_release);
        state.virtualMode.store(true, std::memory_order_release);
    }
    clockNotifyListeners();
}

void Clock::useReal() {
    ClockState& state = clockState();
    {
        std::lock_guard lock(state.changeMutex);
        state.realOffset.store(0, std::memory_order_release);
        state.virtualMode.store(false, std::memory_order_release);
    }
    clockNotifyListeners();
}

bool Clock::isVirtual() { return clockState().virtualMode.load(std::memory_order_acquire); }

void Clock::advance(double seconds) {
    if (!(seconds >= 0)) throw std::invalid_argument("Clock::advance: seconds must not be negative");
    ClockState& state = clockState();
    {
        std::lock_guard lock(state.changeMutex);
        if (!state.virtualMode.load()) throw std::logic_error("Clock::advance needs the virtual clock");
        state.virtualSeconds.store(state.virtualSeconds.load() + seconds, std::memory_order_release);
    }
    clockNotifyListeners();
}

void Clock::set(Date date) {
    ClockState& state = clockState();
    {
        std::lock_guard lock(state.changeMutex);
        if (!state.virtualMode.load()) throw std::logic_error("Clock::set needs the virtual clock");
        state.virtualSeconds.store(date.secondsSince1970, std::memory_order_release);
    }
    clockNotifyListeners();
}

void Clock::moveOn(double seconds) {
    if (!(seconds >= 0)) throw std::invalid_argument("Clock::moveOn: seconds must not be negative");
    ClockState& state = clockState();
    {
        std::lock_guard lock(state.changeMutex);
        if (state.virtualMode.load()) {
            state.virtualSeconds.store(state.virtualSeconds.load() + seconds, std::memory_order_release);
        } else {
            state.realOffset.store(state.realOffset.load() + seconds, std::memory_order_release);
        }
    }
    clockNotifyListeners();
}

Clock::ListenerId Clock::addListener(std::function<void()> listener) {
    ClockState& state = clockState();
    std::lock_guard lock(state.listenersMutex);
    const ListenerId id = state.nextListenerId++;
    state.listeners.emplace(id, std::make_shared<std::function<void()>>(std::move(listener)));
    return id;
}

void Clock::removeListener(ListenerId id) {
    ClockState& state = clockState();
    std::shared_ptr<std::function<void()>> removed;  // released after the lock
    std::lock_guard lock(state.listenersMutex);
    auto it = state.listeners.find(id);
    if (it == state.listeners.end()) return;
    removed = std::move(it->second);
    state.listeners.erase(it);
}

Date Date::now() { return Clock::now(); }

}  // namespace platform
