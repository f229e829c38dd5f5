#include "src/chart/charts/MultiChart.h"

#include <cmath>
#include <limits>

#include "src/chart/charts/Axes.h"
#include "src/chart/charts/LayoutManager.h"
#include "src/chart/charts/Plots.h"

namespace Kestrolan::Mobile::UI {

namespace {
constexpr float kFloatMax = std::numeric_limits<float>::max();
float Z(float v) { return std::isnan(v) ? 0.0f : v; }
}  // namespace

void MultiChart::AddChart(const std::string& name, const std::shared_ptr<Chart>& chart, int weight) {
    if (!chart) return;
    charts_.push_back({name, chart, weight});
    Layout();
}

std::shared_ptr<Chart> MultiChart::GetChart(const std::string& name) const {
    for (const auto& e : charts_)
        if (e.name == name) return e.chart;
    return nullptr;
}

void MultiChart::SetChartWeight(const std::string& name, int weight) {
    for (auto& e : charts_)
        if (e.name == name) {
            e.weight = weight;
            break;
        }
    Layout();
}

void MultiChart::SetView(const Rectangle& view) {
    if (view == Rectangle::EMPTY || view == view_) return;
    Chart::SetView(view);
    Layout();
}

void MultiChart::Layout() {
    const Rectangle v = view_;
    if (v == Rectangle::EMPTY) return;
    float sum = 0;
    int count = 0;
    for (const auto& e : charts_)
        if (e.weight >= 1) {
            sum += static_cast<float>(e.weight);
            ++count;
        }
    const float bh = GetAxes(Axis::Bottom).GetPreferredHeight();
    const float available = v.Height() - bh - static_cast<float>(count) + 1;
    float y = v.top;
    float plotsLeft = -kFloatMax, plotsRight = kFloatMax;
    float rightMin = kFloatMax, rightMax = -kFloatMax, leftMin = kFloatMax, leftMax = -kFloatMax;
    for (auto& e : charts_) {
        const float h = sum > 0 ? available * static_cast<float>(e.weight) / sum : 0;
        e.chart->SetView(Rectangle(v.left, y, v.right, y + h));
        y = y + h + 1;
        const Rectangle pv = e.chart->GetPlots()->GetView();
        plotsLeft = std::max(plotsLeft, pv.left);
        plotsRight = std::min(plotsRight, pv.right);
        Axes& right = e.chart->GetAxes(Axis::Right);
        if (!right.IsEmpty()) {
            rightMin = std::min(rightMin, right.GetView().left);
            rightMax = std::max(rightMax, right.GetView().right);
        }
        // Left columns align like Right ones: every chart whose Left group holds an axis.
        Axes& left = e.chart->GetAxes(Axis::Left);
        if (!left.IsEmpty()) {
            leftMin = std::min(leftMin, left.GetView().left);
            leftMax = std::max(leftMax, left.GetView().right);
        }
    }
    plotsLeft = Z(plotsLeft);
    plotsRight = Z(plotsRight);
    for (auto& e : charts_) {
        Chart& c = *e.chart;
        Rectangle pv = c.GetPlots()->GetView();
        SingleChartLayoutManager::LayoutWidgetMulti(*c.GetPlots(), Rectangle(plotsLeft, pv.top, plotsRight, pv.bottom));
        auto side = [](Axes& group, float l, float r) {
            Rectangle rr = group.GetView();
            rr.left = Z(l);
            rr.right = Z(r);
            group.SetView(rr);
            if (group.GetArea() == Rectangle::EMPTY) group.SetArea(rr);
            SingleChartLayoutManager::LayoutWidgetMulti(group, rr);
        };
        side(c.GetAxes(Axis::Left), leftMin, leftMax);
        side(c.GetAxes(Axis::Right), rightMin, rightMax);
        const Rectangle pa = c.GetPlots()->GetArea();
        for (auto o : {Axis::Bottom, Axis::Top}) {
            Axes& group = c.GetAxes(o);
            Rectangle rr = group.GetView();
            rr.left = plotsLeft;
            rr.right = plotsRight;
            const Rectangle remembered = group.GetArea();
            group.SetView(rr);
            if (group.GetArea() == Rectangle::EMPTY) group.SetArea(rr);
            // A group never laid out before keeps the band it was just given; the empty area's
            // 0 and 0 would put a time axis at y 0 with no height.
            const Rectangle base = remembered == Rectangle::EMPTY ? rr : remembered;
            group.SetArea(Rectangle(pa.left, base.top, pa.right, base.bottom));
        }
    }
    SingleChartLayoutManager::LayoutWidget(*plots_, Rectangle(plotsLeft, v.top, plotsRight, v.bottom - bh));
    SingleChartLayoutManager::LayoutWidget(GetAxes(Axis::Bottom),
                                           Rectangle(plotsLeft, v.bottom - bh + 1, plotsRight, v.bottom));
}

void MultiChart::Render(Renderer& renderer) {
    renderer.Save();
    renderer.SetClippingRectangle(view_);
    DrawAxes(renderer);
    for (auto& e : charts_)
        if (e.weight > 0) e.chart->Render(renderer);
    renderer.Restore();
}

float MultiChart::GetMaximumPanLeft() const {
    float m = 0;
    for (const auto& e : charts_) m = std::max(m, e.chart->GetMaximumPanLeft());
    return m;
}
float MultiChart::GetMaximumPanRight() const {
    float m = 0;
    for (const auto& e : charts_) m = std::max(m, e.chart->GetMaximumPanRight());
    return m;
}

void MultiChart::Pan(float dx, float dy) {
    for (auto& e : charts_) e.chart->Pan(dx, dy);
    Chart::Pan(dx, dy);
}

void MultiChart::Zoom(const Point& centre, float dx, float dy) {
    for (auto& e : charts_) {
        const Rectangle cv = e.chart->GetView();
        const bool inside = centre.x >= cv.left && centre.x <= cv.right && centre.y >= cv.top && centre.y <= cv.bottom;
        e.chart->Zoom(centre, dx, inside ? dy : 0);
    }
    Chart::Zoom(centre, dx, dy);
}

void MultiChart::ZoomOut() {
    for (auto& e : charts_) e.chart->ZoomOut();
    Chart::ZoomOut();
    Layout();
}

float MultiChart::GetZoom() const { return charts_.empty() ? Chart::GetZoom() : charts_.front().chart->GetZoom(); }
float MultiChart::GetPan() const { return charts_.empty() ? Chart::GetPan() : charts_.front().chart->GetPan(); }

void MultiChart::SetZoom(float zoom) {
    for (auto& e : charts_) e.chart->SetZoom(zoom);
    Chart::SetZoom(zoom);
}

void MultiChart::SetPan(float pan) {
    for (auto& e : charts_) e.chart->SetPan(pan);
    Chart::SetPan(pan);
}

void MultiChart::BeginAnimation() {
    for (auto& e : charts_) e.chart->BeginAnimation();
}
void MultiChart::EndAnimation() {
    for (auto& e : charts_) e.chart->EndAnimation();
}

void MultiChart::AutoFitHeightForWidth() {
    for (auto& e : charts_) e.chart->AutoFitHeightForWidth();
}

void MultiChart::ShowTrackingA(const Point& point) {
    for (auto& e : charts_) e.chart->ShowTrackingA(point);
    int index = -1;
    if (!charts_.empty()) {
        const auto& sel = charts_.back().chart->GetSelections()->GetEntries();
        if (!sel.empty()) index = sel.front().second->GetSelectedIndexA();
    }
    GetAxes(Axis::Bottom).SelectA(index);
}

void MultiChart::ShowTrackingB(const Point& point) {
    for (auto& e : charts_) e.chart->ShowTrackingB(point);
    int index = -1;
    if (!charts_.empty()) {
        const auto& sel = charts_.back().chart->GetSelections()->GetEntries();
        if (!sel.empty()) index = sel.front().second->GetSelectedIndexB();
    }
    GetAxes(Axis::Bottom).SelectB(index);
}

void MultiChart::HideTracking() {
    for (auto& e : charts_) e.chart->HideTracking();
    GetAxes(Axis::Bottom).Unselect();
}

}  // namespace Kestrolan::Mobile::UI
