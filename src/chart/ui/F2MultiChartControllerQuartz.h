#pragma once

#include "src/chart/ui/F2MultiChartController.h"

class F2WidgetViewQuartz;

// The controller over an F2WidgetViewQuartz, in AvenirLT-Heavy 12 on a pad and 10 on a phone.
class F2MultiChartControllerQuartz : public F2MultiChartController {
public:
    static std::shared_ptr<F2MultiChartControllerQuartz> create(const platform::ui::Rect& frame);
    explicit F2MultiChartControllerQuartz(const platform::ui::Rect& frame);
    void chartCreated(const std::shared_ptr<Kestrolan::Mobile::UI::Widget>& widget) override;
    std::shared_ptr<F2WidgetViewQuartz> quartzView() const;
};
