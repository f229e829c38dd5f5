#pragma once

#include <cstdint>

// What the consensus chart tells the screen that embeds it. First-time is true while the chart
// controller held no chart before this answer.
class F2ANRChartProtocol {
public:
    virtual ~F2ANRChartProtocol() = default;
    // A chart was built from the current model and handed to the chart controller.
    virtual void chartDidUpdate(bool firstTime) = 0;
    // No new chart: fail code 0 when the model holds no nodes, else the historical-data failure
    // code unchanged (0 bad reply, 1 and 2 transport, 3 market data locked). The chart shown
    // before, if any, stays.
    virtual void chartDidNotUpdate(std::int32_t failCode, bool firstTime) = 0;
};
