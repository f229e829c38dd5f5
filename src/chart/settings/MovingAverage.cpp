/*
 * Orders moving averages by period and converts them to and from their stored dictionary.
 */
#include "src/chart/settings/MovingAverage.h"

int MovingAverage::compareMovingAverage(const MovingAverage& other) const {
    if (period_ < other.period_) return -1;
    if (period_ > other.period_) return 1;
    return 0;
}

platform::Value MovingAverage::toValue() const { return platform::Value::dictionary({{"Period", period_}}); }

std::shared_ptr<MovingAverage> MovingAverage::fromValue(const platform::Value& value) {
    if (!value.isDictionary()) return nullptr;
    const auto& period = value["Period"];
    // A text such as "15" is refused, not parsed, and the settings loader skips the null.
    if (!period.isNumber()) return nullptr;
    return create(static_cast<int>(period.intValue()));
}
