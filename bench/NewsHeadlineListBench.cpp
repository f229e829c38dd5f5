// Headline lists on the phone, each against a bare baseline measured in the same run.
//
// BM_NewsPageLayoutVsDirectDraw: one screen (320 × 568 points) of a 50-row news page (five
// sections of ten under see-more headers) is reloaded, laid out and drawn through the table
// controller, its factories and the phone cells; the baseline draws the same texts in the same
// faces and colours at the same places straight onto the same bitmap context. Counters "list_us",
// "bare_us" (per screen) and "ratio" (goal: at most 3).
//
// BM_NewsLiveUpdateBurst: a shown page hears 50 read-state changes of its stories in one run-loop
// turn, against one change, each followed by the redraw of the next turn. Counters "one_us",
// "fifty_us" and "ratio" (fifty over one; goal: at most 1.5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewRenderer.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/NewsEntities/F2NewsPage.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeader.h"
#include "src/news/Model/Store/F2NewsStoryStateNotifier.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsPageDataSourceModel.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableController.h"
#include "src/news/ui/HeadlineList/F2NewsTableControllerComposer.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsPageHeadlineListViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"

namespace {

// Feeds one made-up page of 50 stories to two layers of the headline list. The layout benchmark
// joins a table to its controller by hand and never turns the run loop: it lays the table out once
// untimed, copies the texts and places off the resulting labels, and replays those as its
// baseline. The live update benchmark goes through the phone's view controller and waits on the
// main run loop for the scheduled reload. Both sum clock intervals over their rounds and divide at
// the end, so the figures to read are the counters.
constexpr double kListBenchWidth = 320;
constexpr double kListBenchHeight = 568;
// Rounds run inside a single benchmark iteration. The averages divide by the rounds counted while
// running, so another value here changes the noise but not the unit of the counters.
const int kListBenchRounds = bench_support::scaled(50, 2);

// Five sections of ten stories, every header told of read-state changes by `notifier`.
std::shared_ptr<F2NewsPage> listBenchPage(const std::shared_ptr<F2NewsStoryStateNotifier>& notifier) {
    auto page = std::make_shared<F2NewsPage>();
    page->name = "Top News";
    page->ticl = "PAGE::CATEGORY::TOP";
    const char* names[] = {"Top Stories", "Markets", "Technology", "World", "Commodities"};
    // Runs on across the sections, so the links are unique from S0 to S49: the fourth story of the
    // third section is S23. The live update benchmark rebuilds these names to address its changes.
    int n = 0;
    for (const char* name : names) {
        F2NewsSection section;
        section.name = name;
        section.ticl = name;
        section.contentType = name;
        for (int i = 0; i < 10; ++i, ++n) {
            auto header = F2NewsStoryHeader::create();
            header->setLink("S" + std::to_string(n));
            header->setHeadline("Copper prices rise for a " + std::to_string(n) + "th session as miners cut output");
            header->setWire("KXN");
            header->setPublicationDate(platform::Date::now());
            header->setIsKestrolanNewsExclusive(n % 3 == 0);
            // Registered under the link, the key the notifications name later. The layout
            // benchmark passes null, and its headers are not registered here.
            if (notifier) notifier->addObserver(header, header->link());
            section.headlines.push_back(F2NewsArticleListArticleInfo::create(header, n % 4 == 0));
        }
        page->sections.push_back(std::move(section));
    }
    return page;
}

// Holds copies rather than a pointer to the label, because the timed reloads may replace the cells
// the texts came from.
struct DrawnText {
    std::string text;
    platform::ui::Point origin;
    platform::ui::Font font;
    platform::ui::Color color;
};

// Walks the tree depth first. A hidden view ends the walk for its whole subtree, while an empty
// label is only left out itself and its children are still visited. The root is passed on
// unchanged, so origins are in the table's coordinates however deep the label sits.
void collectTexts(const platform::ui::View& root, const platform::ui::View& view, std::vector<DrawnText>& out) {
    if (view.isHidden()) return;
    if (auto label = dynamic_cast<const platform::ui::Label*>(&view); label && !label->text().empty())
        out.push_back({label->text(), label->convertPoint({0, 0}, &root), label->font(), label->textColor()});
    for (const auto& child : view.subviews()) collectTexts(root, *child, out);
}

void BM_NewsPageLayoutVsDirectDraw(benchmark::State& state) {
    bench_support::useBundle();
    const auto page = listBenchPage(nullptr);
    auto table = F2TableView::create({0, 0, kListBenchWidth, kListBenchHeight});
    auto controller = F2NewsTableControllerComposer::tableControllerWithSeguePerformer(nullptr);
    controller->setDisplaySectionHeaders(true);
    controller->setModel(F2NewsPageDataSourceModel::create(page, std::nullopt));
    controller->setTableView(table);
    table->setDataSource(controller);
    table->setDelegate(controller);
    // Untimed, but needed before the texts are collected: the labels to copy come from this first
    // layout.
    table->reloadData();
    table->layoutIfNeeded();
    std::vector<DrawnText> texts;
    collectTexts(*table, *table, texts);
    auto context = platform::ui::GraphicsContext::createBitmap({kListBenchWidth, kListBenchHeight}, 2);
    std::chrono::steady_clock::duration listTime{};
    std::chrono::steady_clock::duration bareTime{};
    std::chrono::steady_clock::duration layoutTime{};
    int screens = 0;
    for (auto _ : state) {
        for (int round = 0; round < kListBenchRounds; ++round) {
            // The intervals share their ends: t0 to t1 is the list and t1 to t2 the bare drawing,
            // while t0 to laidOut is a part of the list's time, not an addition to it.
            const auto t0 = std::chrono::steady_clock::now();
            table->reloadData();
            table->layoutIfNeeded();
            const auto laidOut = std::chrono::steady_clock::now();
            platform::ui::ViewRenderer::render(*table, *context);
            const auto t1 = std::chrono::steady_clock::now();
            layoutTime += laidOut - t0;
            for (const auto& text : texts) context->drawText(text.text, text.origin, text.font, text.color);
            const auto t2 = std::chrono::steady_clock::now();
            listTime += t1 - t0;
            bareTime += t2 - t1;
            ++screens;
        }
    }
    if (texts.size() < 10 || table->visibleCells().empty()) state.SkipWithError("the page did not lay out");
    // Converting to a floating-point duration keeps the fractions: 50 screens in 20 ms give 400
    // microseconds each.
    const double listMicros = std::chrono::duration<double, std::micro>(listTime).count() / screens;
    const double bareMicros = std::chrono::duration<double, std::micro>(bareTime).count() / screens;
    state.counters["list_us"] = listMicros;
    state.counters["bare_us"] = bareMicros;
    state.counters["ratio"] = listMicros / bareMicros;
    state.counters["texts"] = static_cast<double>(texts.size());
    // Of "list_us", the reload and layout (the rest is drawing).
    state.counters["layout_us"] = std::chrono::duration<double, std::micro>(layoutTime).count() / screens;
}
BENCHMARK(BM_NewsPageLayoutVsDirectDraw)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(1));

void BM_NewsLiveUpdateBurst(benchmark::State& state) {
    bench_support::useBundle();
    auto notifier = F2NewsStoryStateNotifier::create();
    const auto page = listBenchPage(notifier);
    auto context = F2UserContext::create({});
    auto screen = std::make_shared<F2NewsPageHeadlineListViewControllerPhone>(context, nullptr, page->ticl, false, nullptr, nullptr,
                                                                              nullptr);
    screen->view()->setFrame({0, 0, kListBenchWidth, kListBenchHeight});
    screen->viewDidLoad();
    screen->updateNewsPage(*page, platform::Date::now());
    screen->tableView()->layoutIfNeeded();
    auto& loop = platform::RunLoop::main();
    bool read = false;
    // The interval covers the notifications, the wait for the reload and the layout after it, so
    // work put off to a later turn is still charged to the burst that caused it.
    auto burst = [&](int changes) {
        read = !read;
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < changes; ++i) notifier->notifyObserversOfReadStatusChange("S" + std::to_string(i), read);
        loop.runUntil([&] { return !screen->reloadScheduled(); }, 10);
        screen->tableView()->layoutIfNeeded();
        return std::chrono::steady_clock::now() - t0;
    };
    std::chrono::steady_clock::duration oneTime{};
    std::chrono::steady_clock::duration fiftyTime{};
    int rounds = 0;
    for (auto _ : state) {
        for (int round = 0; round < kListBenchRounds; ++round) {
            oneTime += burst(1);
            fiftyTime += burst(50);
            ++rounds;
        }
    }
    // Looks at the state after the last burst: a wait that gave up leaves the flag set, and the
    // time would then lack the redraw.
    if (screen->reloadScheduled()) state.SkipWithError("the redraw never ran");
    const double oneMicros = std::chrono::duration<double, std::micro>(oneTime).count() / rounds;
    const double fiftyMicros = std::chrono::duration<double, std::micro>(fiftyTime).count() / rounds;
    state.counters["one_us"] = oneMicros;
    state.counters["fifty_us"] = fiftyMicros;
    // Shows whether changes in one turn share a redraw: 200 µs for one and 260 µs for fifty give
    // 1.3, while a full redraw per change would push the figure towards 50.
    state.counters["ratio"] = fiftyMicros / oneMicros;
}
BENCHMARK(BM_NewsLiveUpdateBurst)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(1));

}  // namespace
