// One live refresh of the monitor "Global 2000" (2,000 securities in four groups of eight columns)
// on the monitor screen in a 1366 × 1024 pad window: the next walk step's reply bytes read into
// view data, the changed cells found, the grid updated and the window drawn to an in-memory cairo
// surface; against reading the same bytes into view data and drawing the visible cells that
// changed plainly (fill, border lines, one pango text each, as the data grid's refresh benchmark
// does), both in every iteration. Goal: the refresh ≤ 2 × the bare work. The same with the rows sorted
// by % Chg (the sort runs on every reply) is reported without a goal.
// The flashes of a refresh end 0.33–0.63 s after it, before the next reply: a device draws their
// end in a frame of its own, and so does this program, untimed, before each timed refresh; the
// timed frame is the one a person waits for after the reply.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/PairedTimes.h"
#include "bench/DataGridBenchSupport.h"
#include "platform/app/Device.h"
#include "platform/ui/ApplicationWindows.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "src/markets/ui/Monitors/F2MonitorsViewController.h"
#include "testing/gateway/markets/MonitorViews.h"

namespace {

namespace ui = platform::ui;
using datagrid_bench::PlainCell;

constexpr double kWidth = 1366;
constexpr double kHeight = 1024;
constexpr std::size_t kSteps = 16;
constexpr std::int32_t kPercentChangeColumn = 3;

GridSortOptions sortFor(std::int64_t sorted) {
    GridSortOptions options;
    if (sorted) {
        options.sortColumn = kPercentChangeColumn;
        options.sortOption = GridSortOptionAllRows;
        options.sortType = GridSortTypeRelativeDescending;
    }
    return options;
}

std::shared_ptr<ViewData> readReply(const std::vector<std::uint8_t>& bytes) {
    ViewLibResponse response(nullptr, true);
    response.initWithPayload(reinterpret_cast<const char*>(bytes.data()), bytes.size(), "");
    return response.viewData();
}

struct MonitorScreen {
    datagrid_bench::BenchEnvironment environment;
    std::vector<std::vector<std::uint8_t>> replies;  // walk steps, delivered in a ring
    std::shared_ptr<F2MonitorsViewController> screen;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::GraphicsContext> surface = ui::GraphicsContext::createBitmap({kWidth, kHeight}, 1);
    std::size_t next = 0;
    double timestamp = 1000;
    std::int64_t sorted = -1;
    std::vector<std::vector<PlainCell>> changedCells;  // per reply, for the current sort

    MonitorScreen() {
        bench_support::useBundle();
        ui::ApplicationWindows::install();
        auto& device = platform::Device::current();
        device.setIdiom(platform::Device::Idiom::Pad);
        device.setScreenSize(kWidth, kHeight);
        ui::Screen::main().resetForTesting();
        KXTheme::setTheme(F2ThemePad::create());

        testgateway::MonitorViews views;
        for (std::size_t i = 0; i < bench_support::scaled<std::size_t>(kSteps, 2); ++i) {
            testgateway::ViewServicesWriter out("0|");
            views.writeView(out, testgateway::MonitorViews::kGlobalKey, "DEMO");
            replies.push_back(out.take());
        }
        screen = F2MonitorsViewController::create("Global 2000", testgateway::MonitorViews::kGlobalKey, nullptr);
        window = ui::Window::create(ui::Rect{0, 0, kWidth, kHeight});
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        platform::RunLoop::main().pump();  // offline: the first load fails; the replies are handed over here
        deliver(readReply(replies[0]));
        window->layoutIfNeeded();
        render();
    }
    ~MonitorScreen() {
        window.reset();
        screen.reset();
        KXTheme::setTheme(nullptr);
        platform::RunLoop::main().resetForTesting();
    }

    void deliver(const std::shared_ptr<ViewData>& viewData) {
        const auto& raw = screen->dataSource()->rawData();
        raw->dataProviderLoadedViewData(*raw->dataProvider(), viewData, timestamp, true);
        timestamp += 1;
    }
    void render() { ui::ViewRenderer::render(*window, *surface); }
    const std::vector<std::uint8_t>& nextReply() { return replies[next]; }
    void advance() { next = (next + 1) % replies.size(); }

    // Every visible market cell with its text, as the plain drawing draws it.
    std::map<std::vector<std::size_t>, PlainCell> visibleCells() const {
        std::map<std::vector<std::size_t>, PlainCell> cells;
        const auto& grid = screen->grid();
        for (const auto& path : grid->indexPathsForVisibleCells()) {
            auto cell = std::dynamic_pointer_cast<F2MarketDataGridCell>(grid->visibleCellAtIndexPath(path));
            if (!cell || !cell->contentLayer()) continue;
            PlainCell plain;
            plain.frame = cell->convertRect(cell->bounds(), window.get());
            plain.text = cell->contentLayer()->text().value_or("");
            plain.font = cell->font().value_or(ui::Font::systemFont(14));
            plain.textColor = cell->cellTextColor().value_or(ui::Color::whiteColor());
            plain.background = cell->backgroundColor().value_or(ui::Color::black());
            cells.emplace(std::vector<std::size_t>{path.indexAt(0), path.indexAt(1), path.indexAt(2)}, std::move(plain));
        }
        return cells;
    }

    // Sorts the rows as asked, then takes every reply once around the ring through the screen,
    // keeping for each the visible cells whose text it changed: what the bare side draws.
    void prepare(std::int64_t sort) {
        if (sorted == sort) return;
        sorted = sort;
        screen->dataSource()->setSortOptions(sortFor(sort));
        changedCells.assign(replies.size(), {});
        for (std::size_t round = 0; round < 2; ++round) {
            for (std::size_t i = 0; i < replies.size(); ++i) {
                const auto before = visibleCells();
                datagrid_bench::BenchEnvironment::advance(1.0);
                render();  // the previous flashes' end
                deliver(readReply(replies[i]));
                window->layoutIfNeeded();
                render();
                if (round == 0) continue;
                auto& changed = changedCells[i];
                for (const auto& [path, cell] : visibleCells()) {
                    const auto old = before.find(path);
                    if (old == before.end() || old->second.text != cell.text) changed.push_back(cell);
                }
            }
        }
        next = 0;
    }
};

// The timed parts of both sides, kept out of line so that a profiler can count them alone.
[[gnu::noinline]] void refreshOnce(MonitorScreen& m) {
    m.deliver(readReply(m.nextReply()));
    m.window->layoutIfNeeded();
    m.render();
}

[[gnu::noinline]] void drawPlainly(MonitorScreen& m) {
    benchmark::DoNotOptimize(readReply(m.nextReply()));
    datagrid_bench::drawPlainCells(*m.surface, m.changedCells[m.next]);
}

MonitorScreen& monitorScreen() {
    static auto screen = std::make_unique<MonitorScreen>();
    return *screen;
}

// Both sides in every iteration, on the same reply (bench/PairedTimes.h).
void BM_MonitorRefreshPaired(benchmark::State& state) {
    auto& m = monitorScreen();
    m.prepare(state.range(0));
    std::size_t changed = 0;
    bench_support::PairedTimes times("ours_ms", "bare_ms", "ratio");
    for (auto _ : state) {
        // The previous flashes end before the next reply arrives, as between two refreshes,
        // and their end is drawn in its own frame (not timed).
        datagrid_bench::BenchEnvironment::advance(1.0);
        m.render();
        changed += m.changedCells[m.next].size();
        times.time(state, [&] { refreshOnce(m); }, [&] { drawPlainly(m); });
        m.advance();
    }
    if (changed == 0) state.SkipWithError("no visible cell changed");
    times.report(state);
    state.counters["changed_cells"] = benchmark::Counter(static_cast<double>(changed), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_MonitorRefreshPaired)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonitorRefreshPaired)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
