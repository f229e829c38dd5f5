// The quote widget's sparkline: built on the main queue from any thread, replaced by each call.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ImageView.h"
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
    // Nothing to lay out or draw before data.
    view->layoutSubviews();
    EXPECT_FALSE(view->chart());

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

    // A second call replaces the chart and lets the first one go; equal closes draw too.
    std::weak_ptr<Kestrolan::Mobile::UI::MultiChart> first = view->chart();
    view->showWithCloses(Timeseries::FromValues(std::vector<double>(20, 50.0)), Times(20));
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return first.expired(); }, 10));
    ASSERT_TRUE(view->chart());
    view->setFrame({10, 10, 200, 90});
    view->layoutIfNeeded();
    harness.savePng("chart-sparkline-flat", *face);
}

}  // namespace
