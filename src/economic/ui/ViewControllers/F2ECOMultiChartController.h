#pragma once

#include <memory>

namespace platform::ui {
class View;
}
class F2ECOChartData;
class F2MultiChartControllerQuartz;

// Draws release chart data: builds the tree (F2ECOChartBuilder) with the revised values as the
// "Latest" line and installs it for the custom range, so a new build keeps the user's zoom and
// pan. Nil data installs nothing. Main thread.
class F2ECOMultiChartController {
public:
    static constexpr int kCustomRange = 9;

    F2ECOMultiChartController();
    ~F2ECOMultiChartController();

    const std::shared_ptr<F2MultiChartControllerQuartz>& controller() const { return controller_; }
    std::shared_ptr<platform::ui::View> chartView() const;
    void updateChartWithData(const std::shared_ptr<F2ECOChartData>& data);

private:
    std::shared_ptr<F2MultiChartControllerQuartz> controller_;
};
