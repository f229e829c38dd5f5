/*
 * Builds a small price chart from closes and times and paints it into a view. A request may come
 * from any thread; the chart itself is assembled on the main queue, stored in mChart, laid out and
 * marked for display. Layout and drawing both read mChart and do nothing until the first build has
 * run. A later build replaces the whole chart instead of altering the old one.
 */
#include "src/chart/ui/F2ChartWidgetView.h"

#include "platform/dispatch/Queue.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "src/chart/axes/Axis.h"
#include "src/chart/axes/DateTimeAxis.h"
#include "src/chart/charts/Chart.h"
#include "src/chart/charts/MultiChart.h"
#include "src/chart/charts/Plots.h"
#include "src/chart/plots/Line.h"
#include "src/chart/series/Timeseries.h"
#include "src/chart/ui/CoreGraphicsFontMetrics.h"
#include "src/chart/ui/CoreGraphicsRenderer.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using Kestrolan::Mobile::UI::Axis;
using Kestrolan::Mobile::UI::Chart;
using Kestrolan::Mobile::UI::CoreGraphicsFontMetrics;
using Kestrolan::Mobile::UI::CoreGraphicsRenderer;
using Kestrolan::Mobile::UI::DateTimeAxis;
using Kestrolan::Mobile::UI::Gradient;
using Kestrolan::Mobile::UI::Line;
using Kestrolan::Mobile::UI::MultiChart;
using Kestrolan::Mobile::UI::Plots;
using Kestrolan::Mobile::UI::Rectangle;
using Kestrolan::Mobile::UI::ValueAxis;

namespace {

// The literal is larger than the biggest positive int, so it needs the explicit cast to the signed
// colour type.
constexpr int kWidgetGrey = static_cast<int>(0xFF868686u);

// Falls back to the system font at the same size when the theme font is not available. Both build
// and draw take their font here, so text is measured and drawn with the same one.
platform::ui::Font widgetFont() {
    auto font = UIFontF2Theme::F2kestrolanUnicodeI(12);
    return font ? *font : platform::ui::Font::systemFont(12);
}

}  // namespace

std::shared_ptr<F2ChartWidgetView> F2ChartWidgetView::create(const platform::ui::Rect& frame) {
    auto view = std::make_shared<F2ChartWidgetView>(frame);
    view->addSubview(view->mImageView);
    return view;
}

F2ChartWidgetView::F2ChartWidgetView(const platform::ui::Rect& frame) : View(frame) {
    mImageView = platform::ui::ImageView::create(frame);
    mImageView->setBackgroundColor(platform::ui::Color::clear());
    setBackgroundColor(platform::ui::Color::clear());
}

F2ChartWidgetView::~F2ChartWidgetView() = default;

// The work is queued even when called on the main thread, so chart() still returns the old chart
// when this returns. The block holds the view weakly: a view released before the block runs is not
// kept alive, and the request is dropped.
void F2ChartWidgetView::showWithCloses(Series closes, Series times) {
    std::weak_ptr<F2ChartWidgetView> weak = std::static_pointer_cast<F2ChartWidgetView>(shared_from_this());
    platform::dispatch::Queue::main()->async([weak, closes = std::move(closes), times = std::move(times)] {
        if (auto self = weak.lock()) self->build(closes, times);
    });
}

// If either series is null, the chart already shown stays as it is.
void F2ChartWidgetView::build(const Series& closes, const Series& times) {
    if (!closes || !times) return;
    mImageView->setFrame(bounds());
    auto font = std::make_shared<CoreGraphicsFontMetrics>(widgetFont());
    auto axis = std::make_shared<ValueAxis>(Axis::Right, font, kWidgetGrey, closes->GetMinimum(), closes->GetMaximum(), true);
    // The limits are read back from the axis, not from the closes, so the gradient and the line
    // use the same scale as the labels on the right.
    const double lo = axis->GetMinimum(), hi = axis->GetMaximum();

    mChart = std::make_shared<MultiChart>();
    auto chart = std::make_shared<Chart>();
    auto group = std::make_shared<Plots>();
    group->Add("GRADIENT", std::make_shared<Gradient>(static_cast<int>(0xFF1A1E24u), static_cast<int>(0xFF434548u),
                                                      closes, lo, hi));
    group->Add("LINE", std::make_shared<Line>(static_cast<int>(0xFFFFFFFFu), closes, lo, hi, 1.0f));
    chart->AddPlot("PRICE", group);
    chart->AddAxis(axis);
    chart->AddAxis(std::make_shared<Axis>(Axis::Bottom, font, kWidgetGrey));
    mChart->AddChart("PRICE", chart);
    mChart->AddAxis(std::make_shared<DateTimeAxis>(Axis::Bottom, font, kWidgetGrey, times));

    layer()->setNeedsDisplayOnBoundsChange(true);
    // Called directly so that the new chart gets its rectangle before the next draw; the size of
    // the view may not have changed since the last layout.
    layoutSubviews();
    setNeedsDisplay();
}

void F2ChartWidgetView::layoutSubviews() {
    View::layoutSubviews();
    if (!mChart) return;
    const auto b = bounds();
    mChart->SetView(Rectangle(static_cast<float>(b.origin.x), static_cast<float>(b.origin.y),
                              static_cast<float>(b.size.width), static_cast<float>(b.size.height)));
}

void F2ChartWidgetView::draw(platform::ui::GraphicsContext& context, const platform::ui::Rect&) {
    // The local copy keeps the chart alive until rendering ends.
    auto chart = mChart;
    if (!chart) return;
    // The renderer only borrows the context for this call.
    std::shared_ptr<platform::ui::GraphicsContext> borrowed(std::shared_ptr<void>(), &context);
    CoreGraphicsRenderer renderer(widgetFont(), borrowed);
    context.save();
    chart->Render(renderer);
    context.restore();
}
