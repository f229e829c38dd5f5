// The quote widget's sparkline: built on the main queue from any thread, replaced by each call.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "src/chart/axes/Axis.h"
#include "src/chart/charts/Axes.h"
#include "src/chart/charts/Chart.h"
#include "src/chart/charts/MultiChart.h"
#include "src/chart/charts/Plots.h"
#include "src/chart/series/Timeseries.h"
#include "src/chart/ui/F2ChartWidgetView.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using Kestrolan::Mobile::Util::Timeseries;

std::shared_ptr<Timeseries> Walk(int n, double start, double step) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i) values.push_back(start + step * std::sin(i / 7.0) + i * step / 10);
    return Timeseries::FromValues(values);
}

// How many pixels of a picture are near white: on the widget's dark face, only the close line is.
std::size_t WhitePixels(const platform::ui::Image& picture) {
    std::size_t white = 0;
    for (int y = 0; y < picture.pixelHeight(); ++y)
        for (int x = 0; x < picture.pixelWidth(); ++x)
            if ((picture.rawPixel(x, y) | 0xFF1F1F1Fu) == 0xFFFFFFFFu) ++white;
    return white;
}

std::shared_ptr<Timeseries> Times(int n) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i) values.push_back(1552555800.0 + i * 300);
    return Timeseries::FromValues(values);
}

TEST(SparklineTest, BuildsFromAnyThreadAndReplacesItsChart) {
    testing_support::ScreenHarness harness;
    // As in a quote widget: a small chart on the widget's dark face.
    auto face = platform::ui::View::create({0, 0, 320, 140});
    face->setBackgroundColor(platform::ui::Color::hex(0x1A1A1A));
    auto view = F2ChartWidgetView::create({10, 10, 300, 120});
    face->addSubview(view);
    auto screen = platform::ui::View::create({0, 0, 320, 568});
    screen->addSubview(face);
    harness.show(screen);
    // Nothing to lay out or draw before data: the face shows only its own colour.
    view->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_FALSE(view->chart());
    EXPECT_TRUE(harness.screenshot(*face)->isBlank());

    std::thread caller([&] { view->showWithCloses(Walk(80, 100, 2), Times(80)); });
    caller.join();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return view->chart() != nullptr; }, 10));
    auto price = view->chart()->GetChart("PRICE");
    ASSERT_TRUE(price);
    auto group = std::dynamic_pointer_cast<Kestrolan::Mobile::UI::Plots>(price->GetPlot("PRICE"));
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->Get("GRADIENT"));
    EXPECT_TRUE(group->Get("LINE"));
    EXPECT_EQ(view->imageView()->frame(), view->bounds());
    harness.savePng("chart-sparkline", *face);

    // A second call replaces the chart and lets the first one go. Equal closes leave the value
    // scale without a tick, and the close line is still drawn.
    std::weak_ptr<Kestrolan::Mobile::UI::MultiChart> first = view->chart();
    const auto flat = Timeseries::FromValues(std::vector<double>(20, 50.0));
    // The screenshots above drew the first chart, so nothing is waiting to be drawn until the
    // new chart asks for it.
    ASSERT_FALSE(view->needsDisplay());
    view->showWithCloses(flat, Times(20));
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return first.expired(); }, 10));
    ASSERT_TRUE(view->chart());
    EXPECT_TRUE(view->needsDisplay());
    std::shared_ptr<Kestrolan::Mobile::UI::ValueAxis> scale;
    for (const auto& axis : view->chart()->GetChart("PRICE")->GetAxes(Kestrolan::Mobile::UI::Axis::Right).GetAxes())
        if (!scale) scale = std::dynamic_pointer_cast<Kestrolan::Mobile::UI::ValueAxis>(axis);
    ASSERT_TRUE(scale);
    EXPECT_TRUE(scale->GetTickLabels().empty());
    EXPECT_GT(WhitePixels(*harness.screenshot(*face)), 100u);

    // Resizing lays the chart out again and asks for a new drawing (a screenshot would redraw it
    // anyway, but the device only redraws what asked); it then looks as a view made at that size.
    ASSERT_FALSE(view->needsDisplay());
    view->setFrame({10, 10, 200, 90});
    EXPECT_TRUE(view->needsDisplay());
    view->layoutIfNeeded();
    harness.savePng("chart-sparkline-flat", *face);
    auto fresh = F2ChartWidgetView::create({10, 10, 200, 90});
    auto freshFace = platform::ui::View::create({0, 0, 320, 140});
    freshFace->setBackgroundColor(platform::ui::Color::hex(0x1A1A1A));
    freshFace->addSubview(fresh);
    screen->addSubview(freshFace);
    fresh->showWithCloses(flat, Times(20));
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return fresh->chart() != nullptr; }, 10));
    EXPECT_TRUE(harness.screenshot(*face)->pngData() == harness.screenshot(*freshFace)->pngData());
}

}  // namespace
