#include "src/chart/charts/LayoutManager.h"

#include <algorithm>

#include "src/chart/charts/Axes.h"
#include "src/chart/charts/Chart.h"
#include "src/chart/charts/Plots.h"

namespace Kestrolan::Mobile::UI {

void SingleChartLayoutManager::LayoutWidget(Widget& widget, const Rectangle& n) {
    const Rectangle o = widget.GetView();
    const Rectangle a = widget.GetArea();
    widget.SetView(n);
    Rectangle result = n;
    if (!(a == Rectangle::EMPTY || a == o)) {
        const bool widthDiffers = a.Width() != o.Width();
        const bool heightDiffers = a.Height() != o.Height();
        if (widthDiffers && heightDiffers) {
            const float rx = n.Width() / o.Width(), ry = n.Height() / o.Height();
            const float mx = a.Width() * (rx - 1) / 2, my = a.Height() * (ry - 1) / 2;
            result = Rectangle(a.left - mx, a.top - my, a.right + mx, a.bottom + my);
        } else if (!widthDiffers) {
            result = Rectangle(n.left, a.top, n.right, a.bottom);
        } else {
            result = Rectangle(a.left, n.top, a.right, n.bottom);
        }
    }
    widget.SetArea(result);
}

void SingleChartLayoutManager::LayoutWidgetMulti(Widget& widget, const Rectangle& n) {
    const Rectangle o = widget.GetView();
    const Rectangle a = widget.GetArea();
    widget.SetView(n);
    Rectangle result = n;
    if (!(a == Rectangle::EMPTY || a == o)) result = Rectangle(a.left, n.top, std::max(a.right, n.right), n.bottom);
    widget.SetArea(result);
}

void SingleChartLayoutManager::Layout(Chart& chart, const Rectangle& p) {
    for (auto o : {Axis::Left, Axis::Right, Axis::Top, Axis::Bottom})
        if (chart.GetAxes(o).GetView() == Rectangle::EMPTY) chart.GetAxes(o).SetView(p);
    // A value axis works out its labels, and so the width they need, only once it has its
    // height: laid out at a width read before that, its labels would be cut ("0." for "0.5").
    // One more pass at the width they ask for then (a second change is not chased further).
    for (int pass = 0; pass < 2; ++pass) {
        const float lw = chart.GetAxes(Axis::Left).GetPreferredWidth();
        const float rw = chart.GetAxes(Axis::Right).GetPreferredWidth();
        LayoutOnce(chart, p, lw, rw);
        if (chart.GetAxes(Axis::Left).GetPreferredWidth() == lw && chart.GetAxes(Axis::Right).GetPreferredWidth() == rw) break;
    }
}

void SingleChartLayoutManager::LayoutOnce(Chart& chart, const Rectangle& p, float lw, float rw) {
    const float bh = chart.GetAxes(Axis::Bottom).GetPreferredHeight();
    const float th = chart.GetAxes(Axis::Top).GetPreferredHeightForWidth((p.right - rw) - (p.left + lw));
    if (lw != 0) LayoutWidget(chart.GetAxes(Axis::Left), Rectangle(p.left, p.top + th, p.left + lw - 1, p.bottom - bh));
    if (rw != 0) LayoutWidget(chart.GetAxes(Axis::Right), Rectangle(p.right - rw + 1, p.top + th, p.right, p.bottom - bh));
    if (th != 0) LayoutWidget(chart.GetAxes(Axis::Top), Rectangle(p.left + lw, p.top, p.right - rw, p.top + th - 1));
    if (bh != 0)
        LayoutWidget(chart.GetAxes(Axis::Bottom), Rectangle(p.left + lw, p.bottom - bh + 1, p.right - rw, p.bottom));
    LayoutWidget(*chart.GetPlots(), Rectangle(p.left + lw, p.top + th, p.right - rw, p.bottom - bh));
}

}  // namespace Kestrolan::Mobile::UI
