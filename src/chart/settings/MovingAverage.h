#pragma once

#include <memory>

#include "platform/foundation/Value.h"

// One moving-average period of the chart settings. Stored as {"Period": n}.
class MovingAverage {
public:
    static std::shared_ptr<MovingAverage> create(int period) { return std::make_shared<MovingAverage>(period); }
    explicit MovingAverage(int period) : period_(period) {}
    int period() const { return period_; }
    void setPeriod(int period) { period_ = period; }
    // -1, 0 or 1 by period.
    int compareMovingAverage(const MovingAverage& other) const;
    platform::Value toValue() const;
    // The stored form's period, or nullopt when it is not a dictionary with an integer "Period".
    static std::shared_ptr<MovingAverage> fromValue(const platform::Value& value);

private:
    int period_;
};
