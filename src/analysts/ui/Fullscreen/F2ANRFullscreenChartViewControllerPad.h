#pragma once

#include <memory>

#include "src/analysts/ui/Fullscreen/F2ANRFullscreenChartViewController.h"

// The pad's full-screen consensus chart: a header bar (shrink button and period line), the as-of
// bar, the time-window control and the chart under them. While market data is locked the control
// is hidden until the screen shows again unlocked.
class F2ANRFullscreenChartViewControllerPad : public F2ANRFullscreenChartViewController {
public:
    static constexpr double kHeaderHeight = 30;

    static std::shared_ptr<F2ANRFullscreenChartViewControllerPad> initWithSecurity(
        const std::string& security, const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2ANRDataChartModel> chartData,
        std::int32_t chartTimeWindow, platform::Date toDate);
    using F2ANRFullscreenChartViewController::F2ANRFullscreenChartViewController;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void chartDidNotUpdate(std::int32_t failCode, bool firstTime) override;

protected:
    double educationAnchorTop(const platform::ui::Rect& chartFrame) const override;
};
