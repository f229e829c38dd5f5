/*
 * Builds a one-line text of the four figures, leaving rounding and unset values to the shared
 * formatting helper.
 */
#include "src/events/Model/F2EVTSEventEarningsRelease.h"

#include "src/events/Utils/F2EVTSFinancialDataFormattingUtils.h"

std::string F2EVTSEventEarningsRelease::description() const {
    using F = F2EVTSFinancialDataFormattingUtils;
    return "A: " + F::stringForValue(actual) + "  E: " + F::stringForValue(estimate) + "  S: " + F::stringForValue(surprise) +
           "  G: " + F::stringForValue(guidance);
}
