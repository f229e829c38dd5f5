/*
 * Draws the continuous plots, constant lines, grid and selection marks. Horizontal positions come
 * from area_, which may be wider than the visible view_, while full-width and full-height strokes
 * span view_ alone. Series plots ask Plot for the visible index range, widen it by one and walk it
 * left to right. The selection plots read the indices that SelectA and SelectB stored, and use the
 * same centre formula as the line so that the marks land on its points.
 */
#include "src/chart/plots/Line.h"

#include <cmath>

#include "src/chart/axes/Axis.h"
#include "src/chart/series/Timeseries.h"

namespace Kestrolan::Mobile::UI {

namespace {
// The drawn range: one position beyond each visible end.
void DrawnRange(const Plot& plot, int first, int last, int& from, int& to) {
    // The extra neighbour lets a segment that crosses the view's edge be drawn up to that edge and
    // beyond. With 10 positions, a visible 3 to 6 becomes 2 to 7, while 0 to 9 stays as it is.
    from = first > 0 ? first - 1 : first;
    to = last < plot.Length() - 1 ? last + 1 : last;
}
}  // namespace

Line::Line(int colour, std::shared_ptr<Util::Timeseries> series, double minimum, double maximum, float width)
    : Plot(std::move(series), minimum, maximum), colour_(colour), width_(width) {}

// Builds one path and strokes it once. The early return on an empty series also keeps GetStep from
// dividing by zero.
void Line::Render(Renderer& renderer) {
    if (!series_ || !IsVisible() || Length() == 0) return;
    int from = 0, to = 0;
    DrawnRange(*this, FindFirstVisiblePointForArea(area_), FindLastVisiblePointForArea(area_), from, to);
    const float step = GetStep();
    // Centre of position from: half a step into its slot, plus half a unit. With left 0 and step
    // 10, position 3 lies at 35.5.
    float x = area_.left + step * static_cast<float>(from) + step * 0.5f + 0.5f;
    std::shared_ptr<Path> path;
    const auto& values = series_->Values();
    // The array is indexed directly only when its size equals Length(), which keeps every i of the
    // range inside it; otherwise GetValue answers for each position.
    const bool stored = static_cast<int>(values.size()) == Length();
    for (int i = from; i <= to; ++i, x += step) {
        const double v = stored ? values[static_cast<std::size_t>(i)] : series_->GetValue(i);
        // The loop header still advances x, so the next value keeps its own place and is joined
        // straight to the last one drawn. The path begins at the first value that is not NaN, and
        // stays null if there is none.
        if (std::isnan(v)) continue;
        if (!path)
            path = renderer.BeginPath(x, GetY(v));
        else
            path->LineTo(x, GetY(v));
    }
    renderer.SetColour(colour_);
    if (path) renderer.DrawPath(path, width_);
}

Gradient::Gradient(int colour1, int colour2, std::shared_ptr<Util::Timeseries> series, double minimum,
                   double maximum)
    : Plot(std::move(series), minimum, maximum), colour1_(colour1), colour2_(colour2) {}

void Gradient::SetView(const Rectangle& view) {
    // Read before the base call, which may replace view_. A new height drops the cached fill, and
    // the next Render builds another from the current view.
    const float oldHeight = view_.Height();
    Plot::SetView(view);
    if (view.Height() != oldHeight) fill_.reset();
}

// Outlines the area as a closed shape: up from the view's bottom at the first position, through
// the values, then back down to the bottom at the last position.
void Gradient::Render(Renderer& renderer) {
    if (!series_ || !IsVisible() || Length() == 0) return;
    int from = 0, to = 0;
    DrawnRange(*this, FindFirstVisiblePointForArea(area_), FindLastVisiblePointForArea(area_), from, to);
    const float step = GetStep();
    float x = area_.left + step * static_cast<float>(from) + step * 0.5f + 0.5f;
    auto path = renderer.BeginPath(x, view_.bottom);
    float lastX = x;
    for (int i = from; i <= to; ++i, x += step) {
        // After the loop x is one step past the end, so the last centre is kept apart for the
        // closing edge. It advances over a NaN too.
        lastX = x;
        const double v = series_->GetValue(i);
        if (std::isnan(v)) continue;
        path->LineTo(x, GetY(v));
    }
    path->LineTo(lastX, view_.bottom);
    path->Close();
    // Created on first use and kept between renders, until SetView sees a different height.
    if (!fill_) fill_ = renderer.CreateGradientFill(colour1_, colour2_, view_.left, view_.top, view_.right, view_.bottom);
    renderer.FillPath(path, fill_);
}

Grid::Grid(double minimum, double maximum, int colour, std::shared_ptr<Axis> first, std::shared_ptr<Axis> second)
    : Plot(nullptr, minimum, maximum), colour_(colour), first_(std::move(first)), second_(std::move(second)) {}

// Works without a series, since the lines come from the second axis alone; without that axis
// nothing is drawn.
void Grid::Render(Renderer& renderer) {
    renderer.SetColour(colour_);
    if (!second_) return;
    const Rectangle axisArea = second_->GetArea();
    auto draw = [&](const std::vector<float>& ticks) {
        for (float tick : ticks) {
            // Ticks are distances upward from the axis's bottom, while y grows downward: bottom
            // 200 and tick 50 give y 150. Ticks outside the view are skipped.
            const float y = axisArea.bottom - tick;
            if (view_.top <= y && y <= view_.bottom) renderer.DrawLine(view_.left, y, view_.right, y);
        }
    };
    draw(second_->GetFineTicks());
    draw(second_->GetCoarseTicks());
}

SingleValueLine::SingleValueLine(int colour, double value, double minimum, double maximum)
    : Plot(nullptr, minimum, maximum), value_(value), colour_(colour) {}

void SingleValueLine::Render(Renderer& renderer) {
    if (!IsVisible()) return;
    // GetY needs only the area and the value range, so the null series passed to Plot does no harm
    // here.
    const float y = GetY(value_);
    auto path = renderer.BeginPath(view_.left, y);
    path->LineTo(view_.right, y);
    renderer.SetColour(colour_);
    renderer.DrawPath(path);
}

SingleValueLineWithLabel::SingleValueLineWithLabel(int colour, double value, double minimum, double maximum,
                                                   std::string label, std::shared_ptr<FontMetrics> font)
    : SingleValueLine(colour, value, minimum, maximum), label_(std::move(label)), font_(std::move(font)) {}

void SingleValueLineWithLabel::Render(Renderer& renderer) {
    if (!IsVisible()) return;
    SingleValueLine::Render(renderer);
    // A missing font drops the label but keeps the line.
    if (!font_) return;
    const float y = GetY(value_);
    const float h = font_->GetHeight();
    const float s = font_->GetAdvance(' ');
    renderer.SetFillColour(colour_);
    // The text is indented by one space width. It is placed at the line's y unless a font height
    // above that would pass the view's top, and then one height lower: with top 0 and height 12, a
    // line at 8 puts it at 20, a line at 30 leaves it at 30.
    renderer.DrawString(label_, view_.left + s, y - h < view_.top ? y + h : y);
}

namespace {
// An index of -1 means nothing is selected. For an empty series both range finders return 0, so
// the Length() test is what rejects index 0 there.
bool MarkVisible(const Plot& plot, int index, int first, int last) {
    return index != -1 && index >= first && index <= last && index < plot.Length();
}
float CentreX(const Plot& plot, int index) {
    const float step = plot.GetStep();
    return plot.GetArea().left + step * static_cast<float>(index) + step * 0.5f + 0.5f;
}
}  // namespace

// Passing one colour twice makes DrawDot leave out the outline.
SelectionDot::SelectionDot(int colour, float radius, std::shared_ptr<Util::Timeseries> series, double minimum,
                           double maximum)
    : SelectionDot(colour, colour, radius, std::move(series), minimum, maximum) {}

SelectionDot::SelectionDot(int fillColour, int lineColour, float radius, std::shared_ptr<Util::Timeseries> series,
                           double minimum, double maximum)
    : Plot(std::move(series), minimum, maximum), fillColour_(fillColour), lineColour_(lineColour), radius_(radius) {}

void SelectionDot::Render(Renderer& renderer) {
    if (!IsVisible()) return;
    DrawDot(renderer, selectedA_, 0);
    DrawDot(renderer, selectedB_, 0);
}

void SelectionDot::DrawDot(Renderer& renderer, int index, int) {
    if (!MarkVisible(*this, index, FindFirstVisiblePointForArea(area_), FindLastVisiblePointForArea(area_))) return;
    const float x = CentreX(*this, index);
    // MarkVisible has already bounded the index, so ValueAt reads inside the series.
    const float y = GetY(ValueAt(index));
    renderer.SetFillColour(fillColour_);
    renderer.FillCircle(x - radius_, y - radius_, x + radius_, y + radius_);
    if (lineColour_ != fillColour_) {
        renderer.SetColour(lineColour_);
        renderer.DrawCircle(x - radius_, y - radius_, x + radius_, y + radius_);
    }
}

SelectionLine::SelectionLine(int colour, std::shared_ptr<Util::Timeseries> series, double minimum, double maximum)
    : Plot(std::move(series), minimum, maximum), colour_(colour) {}

void SelectionLine::Render(Renderer& renderer) {
    if (!IsVisible()) return;
    DrawLine(renderer, selectedA_);
    DrawLine(renderer, selectedB_);
}

// Marks only the position, so unlike the dot and the cross hairs it needs no value.
void SelectionLine::DrawLine(Renderer& renderer, int index) {
    if (!MarkVisible(*this, index, FindFirstVisiblePointForArea(area_), FindLastVisiblePointForArea(area_))) return;
    const float x = CentreX(*this, index);
    renderer.SetColour(colour_);
    renderer.DrawStippleLine(x, view_.top, x, view_.bottom);
}

SelectionCrossHairs::SelectionCrossHairs(int colour, std::shared_ptr<Util::Timeseries> series, double minimum,
                                         double maximum)
    : Plot(std::move(series), minimum, maximum), colour_(colour) {}

void SelectionCrossHairs::Render(Renderer& renderer) {
    if (!IsVisible()) return;
    DrawCrossHairs(renderer, selectedA_);
    DrawCrossHairs(renderer, selectedB_);
}

void SelectionCrossHairs::DrawCrossHairs(Renderer& renderer, int index) {
    if (!MarkVisible(*this, index, FindFirstVisiblePointForArea(area_), FindLastVisiblePointForArea(area_))) return;
    const float x = CentreX(*this, index);
    const float y = GetY(ValueAt(index));
    renderer.SetColour(colour_);
    renderer.DrawStippleLine(x, view_.top, x, view_.bottom);
    renderer.DrawStippleLine(view_.left, y, view_.right, y);
}

// Base along the bottom edge, tip at the middle of the top edge; y grows downward.
void DrawUpTriangle(Renderer& renderer, const Rectangle& r) {
    auto path = renderer.BeginPath(r.left, r.bottom);
    path->LineTo(r.right, r.bottom);
    path->LineTo(r.left + r.Width() / 2, r.top);
    path->Close();
    renderer.FillPath(path);
}

void DrawDownTriangle(Renderer& renderer, const Rectangle& r) {
    auto path = renderer.BeginPath(r.left, r.top);
    path->LineTo(r.right, r.top);
    path->LineTo(r.left + r.Width() / 2, r.bottom);
    path->Close();
    renderer.FillPath(path);
}

// Points right: base along the left edge, tip halfway down the right edge.
void DrawNoChangeTriangle(Renderer& renderer, const Rectangle& r) {
    auto path = renderer.BeginPath(r.left, r.top);
    path->LineTo(r.left, r.bottom);
    path->LineTo(r.right, r.bottom - r.Height() / 2);
    path->Close();
    renderer.FillPath(path);
}

}  // namespace Kestrolan::Mobile::UI
