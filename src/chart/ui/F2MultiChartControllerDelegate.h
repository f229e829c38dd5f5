#pragma once

class F2MultiChartController;

// Told before and after each drawing of the controller's chart view.
class F2MultiChartControllerDelegate {
public:
    virtual ~F2MultiChartControllerDelegate() = default;
    virtual void chartControllerWillUpdate(F2MultiChartController& controller) = 0;
    virtual void chartControllerDidUpdate(F2MultiChartController& controller) = 0;
};
