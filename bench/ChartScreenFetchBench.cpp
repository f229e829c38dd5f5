// A range chosen on a chart screen with its bars in the cache, until the chart is drawn into a
// bitmap, against the same work done directly on the main thread (cache read, bundle, build,
// render). Ours goes through the fetch operation (the serial fetch queue, the asynchronous hop
// back, the stage's timer), the screen's callbacks and the controller's preparation on a global
// queue. Counter "ratio": ours ÷ direct (goal ≤ 1.5).
#include <stdlib.h>

#include <filesystem>

#include "bench/ChartBenchSupport.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/RunLoop.h"
#include "platform/security/Keychain.h"
#include "platform/security/MemoryKeychain.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "src/chart/builder/F2ChartBuilder.h"
#include "src/chart/charts/MultiChart.h"
#include "src/chart/fetch/OHLC.h"
#include "src/chart/settings/F2ChartRange.h"
#include "src/chart/settings/F2ChartSettings.h"
#include "src/chart/ui/CoreGraphicsRenderer.h"
#include "src/chart/ui/F2ChartViewController.h"
#include "src/chart/ui/F2MultiChartController.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/dataservices/TarvoTick/Context.h"
#include "src/dataservices/TarvoTick/Manager.h"
#include "src/quote/Model/QuoteSecurityModel.h"

namespace {

using Kestrolan::Mobile::Util::OHLC;
using Kestrolan::Mobile::Util::Timeseries;

constexpr const char* kBenchSecurity = "BENCH US Equity";

struct ChartScreenBenchFolder {
    std::filesystem::path path;
    ChartScreenBenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "chart-screen-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~ChartScreenBenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// A month and a half of hourly session bars, stored as one settled server answer.
void fillCache(Tarvo::Tick::Manager& manager, std::int64_t now) {
    auto context = manager.createContext(kBenchSecurity, Tarvo::Tick::PeriodHourly);
    (void)context;
    std::vector<Tarvo::Tick::Tick> ticks;
    std::vector<Tarvo::Tick::Session> sessions;
    const std::int64_t firstDay = (now / 86400 - 45) * 86400;
    double price = 100;
    for (std::int64_t day = firstDay; day <= now; day += 86400) {
        Tarvo::Tick::Session session;
        session.date = std::to_string(day);
        session.dayStart = day;
        session.dayEnd = day + 86399;
        session.sessionStart = day + 52200;
        session.sessionEnd = day + 75600;
        sessions.push_back(session);
        for (std::int64_t t = session.sessionStart; t < session.sessionEnd && t <= now; t += 3600) {
            Tarvo::Tick::Tick tick;
            tick.time = t;
            tick.period = Tarvo::Tick::PeriodHourly;
            tick.date = session.date;
            tick.open = price;
            price *= 1 + 0.003 * std::sin(t / 7000.0);
            tick.close = price;
            tick.high = std::max(tick.open, tick.close) + 0.2;
            tick.low = std::min(tick.open, tick.close) - 0.2;
            tick.volume = 1000 + t % 777;
            ticks.push_back(tick);
        }
    }
    // The security's row id is 1: the context above registered it first.
    manager.store(1, Tarvo::Tick::PeriodHourly, false, firstDay, now, now + 7200, ticks, sessions);
}

void drawIntoBitmap(Kestrolan::Mobile::UI::MultiChart& chart, const platform::ui::Font& font) {
    auto context = platform::ui::GraphicsContext::createBitmap({480, 400}, 2);
    Kestrolan::Mobile::UI::CoreGraphicsRenderer renderer(font, context);
    chart.Render(renderer);
}

void BM_ChartScreenRangeTapWithCachedBars(benchmark::State& state) {
    ChartScreenBenchFolder folder;
    platform::DeviceHome::use(folder.path / "home");
    platform::security::Keychain::setShared(platform::security::MemoryKeychain::create());
    platform::text::TimeZone::setLocal(platform::text::TimeZone::utc());
    const auto now = static_cast<std::int64_t>(std::time(nullptr));
    platform::Clock::useVirtual(platform::Date{static_cast<double>(now)});
    {
        auto keyStore = Tarvo::Key::Store::create(1);
        if (!keyStore->unlock()) std::abort();
        auto manager = Tarvo::Tick::Manager::create(1, Tarvo::Sender::create(nullptr), keyStore);
        fillCache(*manager, now);

        auto model = QuoteSecurityModel::create(kBenchSecurity, {});
        auto screen = F2ChartViewController::initWithModel(model, nullptr, {manager, nullptr, nullptr});
        auto controller = screen->controller();
        const auto font = controller->font();
        auto& loop = platform::RunLoop::main();

        auto ours = [&] {
            const auto before = controller->multiChart();
            screen->fetchRange(F2ChartRangeOneMonth, false);
            if (!loop.runUntil([&] { return !screen->isFetching() && controller->multiChart() != before; }, 10))
                std::abort();
            drawIntoBitmap(*controller->multiChart(), font);
        };
        auto direct = [&] {
            auto context = manager->createContext(kBenchSecurity, Tarvo::Tick::PeriodHourly);
            auto range = F2ChartFetcherRange::rangeWithRange(F2ChartRangeOneMonth);
            context->fetch(range->earliestTick(), range->latestTick(), false);
            const auto ticks = context->ticks();
            Kestrolan::Mobile::Util::SeriesValues o, h, l, c, v, t;
            for (const auto& [time, tick] : ticks) {
                if (time < range->earliestTick()) continue;
                o.push_back(tick.open);
                h.push_back(tick.high);
                l.push_back(tick.low);
                c.push_back(tick.close);
                v.push_back(static_cast<double>(tick.volume));
                t.push_back(time);
            }
            OHLC bars(Timeseries::FromValues(std::move(o)), Timeseries::FromValues(std::move(h)),
                      Timeseries::FromValues(std::move(l)), Timeseries::FromValues(std::move(c)),
                      Timeseries::FromValues(std::move(v)), Timeseries::FromValues(std::move(t)));
            F2ChartBuilder builder(screen->chartSettings(), controller->fontMetrics());
            auto chart = builder.buildWithOpens(bars.opens, bars.highs, bars.lows, bars.closes, bars.volumes, bars.times,
                                                2, 2);
            chart->SetView(controller->multiChart() ? controller->multiChart()->GetView()
                                                    : Kestrolan::Mobile::UI::Rectangle(0, 0, 480, 400));
            chart->AutoFitHeightForWidth();
            drawIntoBitmap(*chart, font);
        };
        ours();  // the first chart installs without preparation; time the replacing ones
        chart_bench::RatioLoop(state, ours, direct);
    }
    platform::Clock::useReal();
    platform::text::TimeZone::setLocal(std::nullopt);
}
BENCHMARK(BM_ChartScreenRangeTapWithCachedBars)->Unit(benchmark::kMillisecond);

}  // namespace
