#pragma once

class F2ChartRangeViewController;

// Told how a range picker ended; the picker does not dismiss itself, its presenter does.
class F2ChartRangeDelegate {
public:
    virtual ~F2ChartRangeDelegate() = default;
    // Read the picker's `settings` (its edited copy) and set the range to custom.
    virtual void chartRangeControllerDidApply(F2ChartRangeViewController& picker) = 0;
    virtual void chartRangeControllerDidCancel(F2ChartRangeViewController& picker) { (void)picker; }
};
