/*
 * Builds a controller already wired to a widget view that resizes with its parent, and hands the
 * widget passed to chartCreated on to that view for layout.
 */
#include "src/chart/ui/F2MultiChartControllerQuartz.h"

#include "platform/app/Device.h"
#include "src/chart/ui/F2WidgetViewQuartz.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

std::shared_ptr<F2MultiChartControllerQuartz> F2MultiChartControllerQuartz::create(const platform::ui::Rect& frame) {
    auto controller = std::make_shared<F2MultiChartControllerQuartz>(frame);
    auto view = F2WidgetViewQuartz::create(frame);
    view->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                              platform::ui::AutoresizingMask::FlexibleHeight);
    controller->setChartView(view);
    const double size = platform::Device::current().idiom() == platform::Device::Idiom::Pad ? 12 : 10;
    // Falls back to the system font of the same size, 12 or 10, when the themed font gives no
    // value.
    controller->setFont(UIFontF2Theme::F2avenirHeavy(size).value_or(platform::ui::Font::systemFont(size)));
    return controller;
}

F2MultiChartControllerQuartz::F2MultiChartControllerQuartz(const platform::ui::Rect& frame)
    : F2MultiChartController(frame) {}

// Null when no view is set or the one set is of another type; chartCreated then does nothing.
std::shared_ptr<F2WidgetViewQuartz> F2MultiChartControllerQuartz::quartzView() const {
    return std::dynamic_pointer_cast<F2WidgetViewQuartz>(chartView_);
}

void F2MultiChartControllerQuartz::chartCreated(const std::shared_ptr<Kestrolan::Mobile::UI::Widget>& widget) {
    if (auto view = quartzView()) {
        view->setWidget(widget);
        view->setNeedsLayout();
    }
}
