// One refresh of a 2,000-position portfolio on the pad's portfolio screen in a 1024 × 768 window,
// "ALL SECURITIES" unfolded so that every position is in the grid: the next walk step's reply
// bytes read into view data, then the view state, the row tree and the tables built again, every
// shown text measured for the column widths, the heat map's model made and the visible cells of
// the same-shaped grid updated in place (laid out, not drawn); against the work it cannot avoid,
// timed beside it in every iteration: reading the same bytes into view data and measuring each
// text the grid shows once in its font. Goal: the refresh ≤ 2 × the bare work.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/PairedTimes.h"
#include "bench/DataGridBenchSupport.h"
#include "platform/app/Device.h"
#include "platform/ui/ApplicationWindows.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Window.h"
#include "src/datagrid/gridview/F2GridUI.h"
#include "src/datagrid/tablegrid/F2TableGrid.h"
#include "src/datagrid/tablegrid/F2TableGridColumn.h"
#include "src/datagrid/tablegrid/F2TableGridSection.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/portfolios/Model/F2PrtViewStateModel.h"
#include "src/portfolios/ui/Model/F2TableGridPRTColumn.h"
#include "src/portfolios/ui/Model/F2TableGridPRTRow.h"
#include "src/portfolios/ui/ViewControllers/F2PRTViewControllerPad.h"
#include "testing/gateway/portfolios/PortfolioServices.h"

namespace {

namespace ui = platform::ui;

constexpr double kWidth = 1024;
constexpr double kHeight = 768;
constexpr const char* kKey = "PRT BENCH";

std::shared_ptr<ViewData> readReply(const std::vector<std::uint8_t>& bytes) {
    ViewLibResponse response(nullptr, true);
    response.initWithPayload(reinterpret_cast<const char*>(bytes.data()), bytes.size(), "");
    return response.viewData();
}

// A text the grid shows and the font it is shown in.
struct ShownText {
    std::string text;
    ui::Font font;
};

struct PortfolioScreen {
    datagrid_bench::BenchEnvironment environment;
    std::vector<std::vector<std::uint8_t>> replies;  // walk steps, delivered in a ring
    std::shared_ptr<F2PRTViewControllerPad> screen;
    std::shared_ptr<ui::Window> window;
    std::vector<ShownText> shown;  // of the grid after a refresh: the same for every step
    std::size_t rows = 0;
    std::size_t next = 0;
    double timestamp = 1000;

    PortfolioScreen() {
        bench_support::useBundle();
        ui::ApplicationWindows::install();
        auto& device = platform::Device::current();
        device.setIdiom(platform::Device::Idiom::Pad);
        device.setScreenSize(kWidth, kHeight);
        ui::Screen::main().resetForTesting();
        KXTheme::setTheme(F2ThemePad::create());

        auto services = testgateway::PortfolioServices::create();
        services->addGeneratedPortfolio(kKey, bench_support::scaled<std::size_t>(2000, 200));
        for (std::size_t i = 0; i < bench_support::scaled<std::size_t>(16, 2); ++i) replies.push_back(services->viewAndDataReply(kKey));

        screen = F2PRTViewControllerPad::create(nullptr, "Bench", kKey);
        window = ui::Window::create(ui::Rect{0, 0, kWidth, kHeight});
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        screen->viewWillAppear(false);
        platform::RunLoop::main().pump();  // offline: the first refresh fails; the replies are handed over here
        deliver(readReply(replies[0]));
        // Every position in the grid: "ALL SECURITIES" unfolded.
        const auto all = std::dynamic_pointer_cast<F2TableGridPRTRow>(screen->data()->sections().front()->rows().front());
        screen->toggleIsExpandedRowID(all->rowId());
        screen->reloadGridWithFlash(false);
        window->layoutIfNeeded();
        // Once around the ring, so that the grid is of the shape every later step keeps.
        for (std::size_t i = 1; i <= replies.size(); ++i) refresh(i % replies.size());
        collectShownTexts();
    }
    ~PortfolioScreen() {
        window.reset();
        screen.reset();
        KXTheme::setTheme(nullptr);
        platform::RunLoop::main().resetForTesting();
    }

    void deliver(const std::shared_ptr<ViewData>& viewData) {
        const auto& model = screen->viewStateModel();
        model->dataProviderLoadedViewData(*model->dataProvider(), viewData, timestamp, true);
        timestamp += 1;
    }
    void refresh(std::size_t reply) {
        deliver(readReply(replies[reply]));
        window->layoutIfNeeded();
    }

    // Each column title in the header font, each cell of each shown row in its column's font.
    void collectShownTexts() {
        const auto mode = F2GridUI::currentMode();
        const auto headerFont = F2GridUI::fontHeaderForMode(mode);
        const auto firstFont = F2GridUI::fontFirstColumnCellForMode(mode);
        const auto cellFont = F2GridUI::fontGeneralCellForMode(mode);
        const auto& columns = screen->data()->columns();
        for (const auto& column : columns) shown.push_back({column->title(), headerFont});
        for (const auto& section : screen->data()->visibleSections()) {
            for (const auto& row : section->visibleRows()) {
                const auto* prt = dynamic_cast<const F2TableGridPRTRow*>(row.get());
                if (!prt || !prt->row()) continue;
                ++rows;
                for (std::size_t c = 0; c < columns.size(); ++c) {
                    const auto* column = dynamic_cast<const F2TableGridPRTColumn*>(columns[c].get());
                    if (!column || static_cast<int>(column->columnIndex()) >= prt->row()->dataCellCount()) continue;
                    shown.push_back({prt->row()->dataCellAt(static_cast<int>(column->columnIndex()))->displayString(), c == 0 ? firstFont : cellFont});
                }
            }
        }
    }
};

PortfolioScreen& portfolioScreen() {
    static auto screen = std::make_unique<PortfolioScreen>();
    return *screen;
}

// The bare work of one refresh: the reply read into view data, each shown text measured once.
[[gnu::noinline]] double readAndMeasure(const PortfolioScreen& p) {
    benchmark::DoNotOptimize(readReply(p.replies[p.next]));
    double width = 0;
    for (const auto& shown : p.shown) width += ui::measureText(shown.text, shown.font).width;
    return width;
}

// Both sides in every iteration, on the same reply (bench/PairedTimes.h).
void BM_PortfolioRefreshPaired(benchmark::State& state) {
    auto& p = portfolioScreen();
    const auto before = p.screen->data();
    bench_support::PairedTimes times("ours_ms", "bare_ms", "ratio");
    for (auto _ : state) {
        // The previous flashes end before the next reply arrives, as between two refreshes (not timed).
        datagrid_bench::BenchEnvironment::advance(1.0);
        times.time(state, [&] { p.refresh(p.next); }, [&] { benchmark::DoNotOptimize(readAndMeasure(p)); });
        p.next = (p.next + 1) % p.replies.size();
    }
    // A refresh of the same shape keeps the grid and updates its cells in place.
    if (!p.screen->data() || p.screen->data() == before || !p.screen->data()->isSimilarToTable(*before))
        state.SkipWithError("the refreshed table is not of the same shape");
    times.report(state);
    state.counters["rows"] = static_cast<double>(p.rows);
    state.counters["texts"] = static_cast<double>(p.shown.size());
}

}  // namespace

BENCHMARK(BM_PortfolioRefreshPaired)->UseManualTime()->Unit(benchmark::kMillisecond);
