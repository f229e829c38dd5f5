/*
 * Holds the process-wide text advances in one lazily created object and hands out references to
 * its members, which stay valid until the process ends.
 */
#include "src/chart/engine/DigitAdvances.h"

namespace Kestrolan::Mobile::UI {

void MeasuredOnceAdvance::reset() {
    // Waits for a get that is measuring, so its result cannot be stored after this reset.
    std::lock_guard lock(mutex_);
    measured_.store(false, std::memory_order_release);
    value_ = 0;
}

namespace {

// Never destroyed: a chart laid out on a worker while the process exits still finds them.
struct DigitAdvances {
    MeasuredOnceAdvance valueAxisZero, valueAxisSpace, priceTagZero, legendCellZero;
};
DigitAdvances& advances() {
    // Initialisation of a function-local static is thread-safe, so concurrent first callers share
    // one object.
    static auto* all = new DigitAdvances();
    return *all;
}

}  // namespace

MeasuredOnceAdvance& valueAxisZeroAdvance() { return advances().valueAxisZero; }
MeasuredOnceAdvance& valueAxisSpaceAdvance() { return advances().valueAxisSpace; }
MeasuredOnceAdvance& priceTagZeroAdvance() { return advances().priceTagZero; }
MeasuredOnceAdvance& legendCellZeroAdvance() { return advances().legendCellZero; }

void resetDigitAdvancesForTesting() {
    valueAxisZeroAdvance().reset();
    valueAxisSpaceAdvance().reset();
    priceTagZeroAdvance().reset();
    legendCellZeroAdvance().reset();
}

}  // namespace Kestrolan::Mobile::UI
