#pragma once

#include "src/chart/engine/Geometry.h"

namespace Kestrolan::Mobile::UI {

class Chart;
class Widget;

class LayoutManager {
public:
    virtual ~LayoutManager() = default;
    virtual void Layout(Chart& chart, const Rectangle& view) = 0;
    virtual void InvalidateLayout(const Chart&) {}
};

// Places a chart's four axis groups around its plots; zoom and pan survive a new view.
class SingleChartLayoutManager : public LayoutManager {
public:
    void Layout(Chart& chart, const Rectangle& p) override;
    void InvalidateLayout(const Chart&) override {}

    // Gives `widget` the view n, adapting a zoomed area by the single-chart rule.
    static void LayoutWidget(Widget& widget, const Rectangle& n);
    // The same with the multi-chart rule.
    static void LayoutWidgetMulti(Widget& widget, const Rectangle& n);

private:
    // One placing of the groups and plots, the side groups lw and rw wide.
    static void LayoutOnce(Chart& chart, const Rectangle& p, float lw, float rw);
};

}  // namespace Kestrolan::Mobile::UI
