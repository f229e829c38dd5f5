#pragma once

// The market grid both data grid benchmarks measure: the "GRID_10K" demo view (10,000 rows by 20
// columns), loaded once, in a market data source feeding a grid with its column header in a
// 1024 × 768 window; and the plain drawing of cells (fill, border lines, one pango text each) that
// the grid is measured against.

#include <memory>
#include <string>
#include <vector>

#include "bench/BarePangoText.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewRenderer.h"
#include "src/datagrid/cells/F2MarketCellContentLayer.h"
#include "src/datagrid/cells/F2MarketDataGridCell.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/headers/F2MarketDataHeader.h"
#include "src/datagrid/market/F2MarketDataSource.h"
#include "src/datagrid/market/F2MarketsRawData.h"
#include "src/dataservices/ViewLib/ViewLibDataProvider.h"
#include "src/dataservices/ViewLib/ViewLibResponse.h"
#include "src/theme/F2Theme/F2ThemePad.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "testing/gateway/MarketViews.h"
#include "testing/gateway/ViewServicesWriter.h"
#include <cstdlib>
#include <filesystem>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

namespace datagrid_bench {

inline constexpr double kWindowWidth = 1024;
inline constexpr double kWindowHeight = 768;

// One cell as the plain drawing draws it.
struct PlainCell {
    platform::ui::Rect frame;  // in window coordinates
    std::string text;
    platform::ui::Font font;
    platform::ui::Color textColor;
    platform::ui::Color background;
};

// The bundle and a scratch home for the process, a virtual clock for the flashes.
struct BenchEnvironment {
    std::filesystem::path home;
    BenchEnvironment() {
        ::setenv("KXA_RESOURCES", KXA_BENCH_RESOURCES, 1);
        char pattern[] = "/tmp/kxa-datagrid-bench-XXXXXX";
        if (const char* made = ::mkdtemp(pattern)) {
            home = made;
            ::setenv("KXA_HOME", made, 1);
        }
        platform::Clock::useVirtual(platform::Clock::now());
    }
    ~BenchEnvironment() {
        std::error_code error;
        if (!home.empty()) std::filesystem::remove_all(home, error);
    }
    // Runs what is due on the main run loop after the time passed.
    static void advance(double seconds) {
        platform::RunLoop::main().advance(seconds);
        platform::RunLoop::main().pump();
    }
};

struct LargeGrid {
    BenchEnvironment environment;
    testgateway::MarketViews views;
    std::shared_ptr<F2MarketDataSource> source;
    std::shared_ptr<F2GridView> grid;
    std::shared_ptr<platform::ui::View> root;
    std::shared_ptr<platform::ui::GraphicsContext> surface;

    explicit LargeGrid(platform::ui::Size window = {kWindowWidth, kWindowHeight})
        : surface(platform::ui::GraphicsContext::createBitmap(window, 1)) {
        KXTheme::setTheme(F2ThemePad::create());
        using testgateway::MarketViews;
        source = F2MarketDataSource::create(MarketViews::kLargeGridKey, MarketViews::kMarketsApplicationId, {});
        platform::RunLoop::main().pump();  // offline: the first load fails; the demo reply is handed over here
        testgateway::ViewServicesWriter out("0|");
        views.writeView(out, MarketViews::kLargeGridKey);
        const auto bytes = out.take();
        ViewLibResponse response(nullptr, true);
        response.initWithPayload(reinterpret_cast<const char*>(bytes.data()), bytes.size(), "");
        source->rawData()->dataProviderLoadedViewData(*source->rawData()->dataProvider(), response.viewData(), 1000, true);

        root = platform::ui::View::create({0, 0, window.width, window.height});
        grid = F2GridView::create(root->bounds());
        grid->setDataSource(source);
        grid->setGridHeaderView(F2MarketDataHeader::create(0, nullptr, source, grid));
        root->addSubview(grid);
        grid->reloadData();
        grid->layoutIfNeeded();
    }
    ~LargeGrid() {
        grid->removeFromSuperview();
        KXTheme::setTheme(nullptr);
        platform::RunLoop::main().resetForTesting();
    }

    // The content offset of the top of a row of section 0 (under the grid header).
    double offsetOfRow(std::size_t row) {
        double y = 0;
        const double height = source->heightForRow(*grid, 0, 0);
        y = height * static_cast<double>(row);
        return y;
    }
    void scrollTo(double y) {
        grid->setContentOffset({0, y});
        grid->layoutIfNeeded();
    }
    void render() { platform::ui::ViewRenderer::render(*root, *surface); }

    // The market cells on screen, as the plain drawing needs them.
    std::vector<PlainCell> plainCells(const std::vector<platform::ui::IndexPath>& paths) const {
        std::vector<PlainCell> cells;
        for (const auto& path : paths) {
            auto cell = std::dynamic_pointer_cast<F2MarketDataGridCell>(grid->visibleCellAtIndexPath(path));
            if (!cell || !cell->contentLayer()) continue;
            PlainCell plain;
            plain.frame = cell->convertRect(cell->bounds(), root.get());
            plain.text = cell->contentLayer()->text().value_or("");
            plain.font = cell->font().value_or(platform::ui::Font::systemFont(14));
            plain.textColor = cell->cellTextColor().value_or(platform::ui::Color::whiteColor());
            plain.background = cell->backgroundColor().value_or(platform::ui::Color::black());
            cells.push_back(std::move(plain));
        }
        return cells;
    }
};

// Fill, right and bottom border, one pango text (laid out anew, as a changed value needs).
inline void drawPlainCells(platform::ui::GraphicsContext& context, const std::vector<PlainCell>& cells) {
    context.setLineWidth(1);
    context.setStrokeColor(platform::ui::Color::white(0.2));
    for (const auto& cell : cells) {
        context.setFillColor(cell.background);
        context.fillRect(cell.frame);
        context.strokeLine({cell.frame.maxX(), cell.frame.minY()}, {cell.frame.maxX(), cell.frame.maxY()});
        context.strokeLine({cell.frame.minX(), cell.frame.maxY()}, {cell.frame.maxX(), cell.frame.maxY()});
        const bench_support::BarePangoText text(cell.text, cell.font);
        text.draw(context, {cell.frame.minX() + 8, cell.frame.minY() + 9}, cell.textColor);
    }
}

}  // namespace datagrid_bench
