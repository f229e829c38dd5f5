#pragma once

#include <atomic>
#include <mutex>

namespace Kestrolan::Mobile::UI {

// A text advance measured once per process, with the font metrics of the first caller, and never
// measured again: the axes, price tags and legend cells estimate widths with it, treating every
// character as a digit.
class MeasuredOnceAdvance {
public:
    // Asked for every value a width estimate covers: once measured, a load and no lock.
    template <class Measure>
    float get(Measure&& measure) {
        if (measured_.load(std::memory_order_acquire)) return value_;
        std::lock_guard lock(mutex_);
        if (!measured_.load(std::memory_order_relaxed)) {
            value_ = measure();
            measured_.store(true, std::memory_order_release);
        }
        return value_;
    }
    // Forgets the value, so that the next caller measures again (tests: each starts as a fresh process).
    void reset();

private:
    std::mutex mutex_;
    std::atomic<bool> measured_{false};
    float value_ = 0;
};

// The process's advances: of "0" for value axes, price tags and legend cells, of " " for value axes.
MeasuredOnceAdvance& valueAxisZeroAdvance();
MeasuredOnceAdvance& valueAxisSpaceAdvance();
MeasuredOnceAdvance& priceTagZeroAdvance();
MeasuredOnceAdvance& legendCellZeroAdvance();
// Every one of them forgotten.
void resetDigitAdvancesForTesting();

}  // namespace Kestrolan::Mobile::UI
