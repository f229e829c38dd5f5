#include "src/chart/charts/Chart.h"

#include <algorithm>

#include "src/chart/charts/Axes.h"
#include "src/chart/charts/LayoutManager.h"
#include "src/chart/charts/Plots.h"
#include "src/chart/legends/LegendAxis.h"

namespace Kestrolan::Mobile::UI {

Chart::Chart()
    : plots_(std::make_shared<Plots>()),
      selections_(std::make_shared<Plots>()),
      layoutManager_(std::make_shared<SingleChartLayoutManager>()) {
    for (auto& a : axes_) a = std::make_shared<Axes>();
    for (auto o : {Axis::Left, Axis::Top, Axis::Right, Axis::Bottom}) AddAxis(std::make_shared<PaddingAxis>(o, 1.0f));
}

Chart::~Chart() = default;

Axes& Chart::GetAxes(Axis::Orientation orientation) const { return *axes_[static_cast<std::size_t>(orientation)]; }

void Chart::AddAxis(const std::shared_ptr<Axis>& axis) {
    if (!axis) return;
    axes_[static_cast<std::size_t>(axis->GetOrientation())]->Add(axis);
    if (auto legend = std::dynamic_pointer_cast<LegendAxis>(axis)) legend_ = std::static_pointer_cast<Legend>(legend);
}

void Chart::AddPlot(const std::string& name, const std::shared_ptr<Plot>& plot) {
    plots_->Add(name, plot);
    DropLayer();
}
void Chart::AddPlot(const std::string& name, const std::shared_ptr<Plot>& plot, int flag) {
    plots_->Add(name, plot, flag);
}
void Chart::AddSelection(const std::string& name, const std::shared_ptr<Plot>& plot) { selections_->Add(name, plot); }
std::shared_ptr<Plot> Chart::GetPlot(const std::string& name) const { return plots_->Get(name); }
std::shared_ptr<Plot> Chart::RemovePlot(const std::string& name) {
    auto p = plots_->Remove(name);
    if (p) DropLayer();
    return p;
}
void Chart::ShowPlot(const std::string& name) {
    plots_->Show(name);
    DropLayer();
}
void Chart::HidePlot(const std::string& name) {
    plots_->Hide(name);
    DropLayer();
}

void Chart::SetView(const Rectangle& view) {
    layoutManager_->Layout(*this, view);
    view_ = view;
    if (!IsAnimating()) DropLayer();
}

bool Chart::NeedsLayout() const {
    return plots_->GetArea() == Rectangle::EMPTY || plots_->GetView() == Rectangle::EMPTY;
}

void Chart::Render(Renderer& renderer) {
    if (NeedsLayout()) layoutManager_->Layout(*this, view_);
    const Rectangle pv = plots_->GetView();
    renderer.Save();
    renderer.SetClippingRectangle(pv);
    if (layer_) {
        renderer.DrawLayer(layer_, pv);
    } else if (auto layer = renderer.CreateLayer(pv.Width(), pv.Height())) {
        layer_ = layer;
        plots_->Render(*layer_);
        renderer.DrawLayer(layer_, pv);
    } else {
        plots_->Render(renderer);
    }
    selections_->SetView(pv);
    selections_->SetArea(plots_->GetArea());
    selections_->Render(renderer);
    renderer.Restore();
    DrawAxes(renderer);
}

void Chart::DrawAxes(Renderer& renderer) {
    renderer.Save();
    for (auto o : {Axis::Left, Axis::Top, Axis::Right, Axis::Bottom}) GetAxes(o).Render(renderer);
    renderer.Restore();
}

float Chart::GetMaximumPanLeft() const {
    return std::max(0.0f, plots_->GetView().left - plots_->GetArea().left);
}

// Mirror of GetMaximumPanLeft: how far the content reaches beyond the view's right edge.
float Chart::GetMaximumPanRight() const {
    return std::max(0.0f, plots_->GetArea().right - plots_->GetView().right);
}

void Chart::MoveHorizontally(float leftShift, float rightShift) {
    Rectangle area = plots_->GetArea();
    area.left += leftShift;
    area.right += rightShift;
    plots_->SetArea(area);
    Axes& bottom = GetAxes(Axis::Bottom);
    Rectangle b = bottom.GetArea();
    b.left += leftShift;
    b.right += rightShift;
    bottom.SetArea(b);
}

void Chart::Pan(float dx, float) {
    const Rectangle area = plots_->GetArea(), view = plots_->GetView();
    float s;
    if (dx > 0 && area.right >= view.right)
        s = std::min(0.0f, std::max(view.right - area.right, -dx));
    else if (dx < 0 && area.left <= view.left)
        s = std::max(0.0f, std::min(view.left - area.left, -dx));
    else
        s = dx == 0 ? 0.0f : -dx;
    MoveHorizontally(s, s);
    DropLayer();
}

void Chart::Zoom(const Point& centre, float dx, float) {
    if (dx == 0) return;
    const Rectangle area = plots_->GetArea(), view = plots_->GetView();
    const float z = area.Width() / view.Width();
    const float d = dx * z;
    const float fx = (centre.x - area.left) / area.Width();
    float left = area.left - d * fx;
    if (left >= view.left) left = view.left;
    float right = area.right + d * (1 - fx);
    if (right <= view.right) right = view.right;
    const float top = area.top >= view.top ? view.top : area.top;
    const float bottom = area.bottom <= view.bottom ? view.bottom : area.bottom;
    const Rectangle next(left, top, right, bottom);
    plots_->SetArea(next);
    Axes& b = GetAxes(Axis::Bottom);
    Rectangle ba = b.GetArea();
    ba.left += next.left - area.left;
    ba.right += next.right - area.right;
    b.SetArea(ba);
    for (auto o : {Axis::Left, Axis::Right}) {
        Axes& side = GetAxes(o);
        Rectangle sa = side.GetArea();
        sa.top += next.top - area.top;
        sa.bottom += next.bottom - area.bottom;
        side.SetArea(sa);
    }
    DropLayer();
}

void Chart::ZoomOut() {
    for (auto& a : axes_) a->SetArea(Rectangle::EMPTY);
    plots_->SetArea(Rectangle::EMPTY);
    DropLayer();
}

float Chart::GetZoom() const { return plots_->GetArea().Width() / plots_->GetView().Width(); }

void Chart::SetZoom(float zoom) {
    if (zoom < 1) return;
    const float d = zoom * plots_->GetView().Width() - plots_->GetArea().Width();
    MoveHorizontally(-d, 0);
    DropLayer();
}

float Chart::GetPan() const { return plots_->GetArea().left; }

void Chart::SetPan(float pan) {
    if (GetZoom() == 1 || pan == plots_->GetArea().left) return;
    Rectangle area = plots_->GetArea();
    const Rectangle view = plots_->GetView();
    const float width = area.right - area.left;
    area.left = pan;
    area.right = pan + width;
    if (area.left > view.left) {
        area.left = view.left;
        area.right = view.left + width;
    }
    if (area.right < view.right) {
        area.right = view.right;
        area.left = view.right - width;
    }
    plots_->SetArea(area);
    Axes& b = GetAxes(Axis::Bottom);
    Rectangle ba = b.GetArea();
    ba.left = area.left;
    ba.right = area.right;
    b.SetArea(ba);
    DropLayer();
}

void Chart::AutoFitHeightForWidth() {
    const Rectangle area = plots_->GetArea(), view = plots_->GetView();
    if (area == view) return;
    const double margin = static_cast<double>(view.Height()) * 0.05;
    const Rectangle target(view.left, static_cast<float>(view.top + margin), view.right,
                           static_cast<float>(view.bottom - margin));
    if (target == Rectangle::EMPTY || area == Rectangle::EMPTY) return;
    const Rectangle content = plots_->GetContentAreaForView();
    if (content.IsNull() || content.top == content.bottom || content.bottom - content.top + 1 == 0) return;
    const double k = static_cast<double>(target.Height()) / (content.bottom - content.top + 1);
    const double top = target.top - k * (content.top - area.top);
    const double bottom = top + k * area.Height() - 1;
    plots_->SetArea(Rectangle(area.left, static_cast<float>(top), area.right, static_cast<float>(bottom)));
    for (auto o : {Axis::Left, Axis::Right}) {
        Axes& side = GetAxes(o);
        Rectangle sa = side.GetArea();
        sa.top = static_cast<float>(top);
        sa.bottom = static_cast<float>(bottom);
        side.SetArea(sa);
    }
}

void Chart::ShowTrackingA(const Point& point) {
    // The selections take the plots' area and view as drawn, also before the first drawing.
    selections_->SetView(plots_->GetView());
    selections_->SetArea(plots_->GetArea());
    const int index = selections_->SelectA(point);
    for (auto o : {Axis::Left, Axis::Top, Axis::Right, Axis::Bottom}) GetAxes(o).SelectA(index);
}

void Chart::ShowTrackingB(const Point& point) {
    selections_->SetView(plots_->GetView());
    selections_->SetArea(plots_->GetArea());
    const int index = selections_->SelectB(point);
    for (auto o : {Axis::Left, Axis::Top, Axis::Right, Axis::Bottom}) GetAxes(o).SelectB(index);
}

void Chart::HideTracking() {
    selections_->Unselect();
    for (auto& a : axes_) a->Unselect();
}

void Chart::EndAnimation() {
    Animatable::EndAnimation();
    DropLayer();
}

}  // namespace Kestrolan::Mobile::UI
