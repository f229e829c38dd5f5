#pragma once

#include <limits>
#include <vector>

#include "platform/foundation/Date.h"

namespace platform {
class Value;
}

// How the analysts' recommendations split on one date: each count over the total, in percent
// (they need not add up to 100).
struct F2ANRBuySellHoldNode {
    double buyPercentage = 0;
    double sellPercentage = 0;
    double holdPercentage = 0;
};

// One date of the consensus: price, consensus twelve-month target and their gap.
struct F2ANRDataNode {
    platform::Date date;  // midnight in the device's time zone
    double price = 0;
    double targetPrice = 0;
    double priceSpread = 0;  // target minus price; negative when the price is above the target
    F2ANRBuySellHoldNode recommendation;
};

// The consensus chart's data: the six dated series of the historical-data reply ("PR005" price,
// "EE202" total, "EE203" buys, "EE204" holds, "EE205" sells, "BE090" target) merged into one
// node per date present in all six with valid values, and the range of prices and targets.
// Main thread only. docs/analysts.md.
class F2ANRDataChartModel {
public:
    static constexpr double kEmptyMinValue = std::numeric_limits<double>::max();
    static constexpr double kEmptyMaxValue = std::numeric_limits<double>::min();  // least positive normal

    // Replaces nodes and range with the merge of the reply's "fieldData" array; each call starts
    // afresh. A missing or empty series gives no nodes and the empty range.
    void initFromModel(const platform::Value& fieldData);

    const std::vector<F2ANRDataNode>& nodes() const { return nodes_; }
    bool isFilled() const { return filled_; }
    double minValue() const { return minValue_; }
    double maxValue() const { return maxValue_; }

private:
    std::vector<F2ANRDataNode> nodes_;
    bool filled_ = false;
    double minValue_ = 0;
    double maxValue_ = 0;
};
