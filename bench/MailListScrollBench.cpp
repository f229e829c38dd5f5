// Scrolling a 10,000-message inbox (the mailbox queue's store on disk) one screen of 8 rows per
// step from the newest to the oldest: each step's window adjustment, the device fetches it asks
// for and the window's row changes applied to a row list, against listing the same headers
// straight from the mailbox queue in pages of 100, in the same run (goal: at most 2x).
// BM_MailListScrollPaired times both on one mailbox in every iteration, which goes first
// alternating (the goal's figure: counters "scroll_ms", "list_ms" and "ratio"), so that a busy
// moment of the machine falls on both sides of a ratio; BM_MailListScrollWindow and
// BM_MailListPagesOf100 time each side alone, on a mailbox of its own.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/RunLoop.h"
#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/Manager.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/mail/Message/Model/F2MessageMailboxTarvoQ.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/Message/Model/F2MessageQuery.h"
#include "src/mail/lists/F2VirtualList.h"

namespace {

const int kScrollMessages = bench_support::scaled(10000, 400);
constexpr std::size_t kScreenRows = 8;
using ScrollBenchClock = std::chrono::steady_clock;

struct ScrollBenchHome {
    std::filesystem::path path;
    ScrollBenchHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mail-list-scroll-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
        platform::DeviceHome::use(path);
    }
    ~ScrollBenchHome() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

struct ScrollBenchMailbox {
    ScrollBenchHome home;
    std::shared_ptr<Tarvo::Q::Manager> manager = Tarvo::Q::Manager::create(Tarvo::Sender::create(nullptr), std::string(32, '\x5a'));
    std::shared_ptr<F2MessageMailboxTarvoQ> mailbox;
    ScrollBenchMailbox() {
        mailbox = std::make_shared<F2MessageMailboxTarvoQ>(manager->findOrCreate(1000, "MSG_INBOX"), 1000, "INBOX", kScrollMessages, nullptr);
        std::vector<Tarvo::Q::Store::Event> events;
        for (int i = 0; i < kScrollMessages; ++i) {
            char id[16];
            std::snprintf(id, sizeof id, "%010d", i);
            Tarvo::Q::Store::Event e;
            e.id = id;
            e.enrichment = std::string(R"({"timestamp":)") + std::to_string(1552555800 + i * 600) + R"(,"subject":"Rates note )" +
                           std::to_string(i) + R"(","recipientCount":1,"flags":[)" + (i % 3 == 0 ? R"("READ")" : "") +
                           R"(],"tags":["00000001"],"personageUuid":1001,"personageFirstName":"Anna","personageLastName":"Berg"})";
            events.push_back(std::move(e));
        }
        mailbox->tarvoQ()->store()->applyServerEvents(events);
    }
};

bool scrollBenchBusy(const F2VirtualList& list) {
    for (const auto& f : list.messageFetchers()) {
        const auto s = f->state();
        if (s == F2MessageFetcherStateFetchingOlder || s == F2MessageFetcherStateFetchingNewer) return true;
    }
    return false;
}

// The list's window changes applied to a list of rows, as a table would.
void applyToRows(std::vector<const F2MessageHeader*>& rows, const F2VirtualList& list, const F2VirtualListWindowChanges& changes) {
    for (auto it = changes.indexSetToShrink.rbegin(); it != changes.indexSetToShrink.rend(); ++it)
        if (*it < rows.size()) rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(*it));
    for (const auto i : changes.indexSetToExpand) {
        const auto header = list.headerForIndex(i);
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(std::min(i, rows.size())), header.get());
    }
}

struct ScrollBenchResult {
    std::chrono::duration<double> time{0};
    std::size_t steps = 0;
    std::size_t rows = 0;
};

// One scroll from the top to the end of a new list of the mailbox's inbox; the list's making untimed.
ScrollBenchResult scrollBenchScroll(ScrollBenchMailbox& bench) {
    auto& loop = platform::RunLoop::main();
    ScrollBenchResult result;
    {
        auto filter = F2MessageFilter::filter();
        filter->setOwner(1000);
        filter->setFolder(bench.mailbox->folder());
        auto list = F2VirtualList::create(filter, {}, {{"INBOX", bench.mailbox}}, std::make_shared<F2MessageNotifications>());
        std::vector<const F2MessageHeader*> rows;
        const auto t0 = ScrollBenchClock::now();
        list->startWithLimit(10);
        std::size_t top = 0;  // the first visible row in the whole list
        for (;;) {
            F2IndexSet visible;
            const auto location = static_cast<std::size_t>(std::max(0, list->windowLocation()));
            for (std::size_t r = 0; r < kScreenRows; ++r) {
                const auto at = top + r;
                if (at >= location && at - location < list->windowLength()) visible.insert(at - location);
            }
            if (auto changes = list->adjustWindowForVisibleItems(visible)) applyToRows(rows, *list, *changes);
            // The fetches this step asked for, and their merge.
            while (scrollBenchBusy(*list) || list->hasPendingWindowChange()) {
                loop.runUntil([&] { return list->hasPendingWindowChange() || !scrollBenchBusy(*list); }, 10);
                if (!list->hasPendingWindowChange()) continue;
                if (auto changes = list->adjustWindowForVisibleItems(visible)) applyToRows(rows, *list, *changes);
            }
            ++result.steps;
            const auto end = static_cast<std::size_t>(std::max(0, list->windowLocation())) + list->windowLength();
            if (top + kScreenRows >= end && !list->hasMoreAfterWindow()) break;
            top = std::min(top + kScreenRows, end > 0 ? end - 1 : 0);
        }
        result.time = ScrollBenchClock::now() - t0;
        result.rows = top + kScreenRows;
        benchmark::DoNotOptimize(rows.data());
    }
    return result;
}

// The bare side: the same headers listed straight from the mailbox queue in pages of 100.
ScrollBenchResult scrollBenchPages(ScrollBenchMailbox& bench) {
    ScrollBenchResult result;
    const auto t0 = ScrollBenchClock::now();
    F2MessageQuery query;
    query.filter = std::make_shared<F2MessageFolderQueryFilter>(bench.mailbox->folder(), false);
    query.older = true;
    query.limit = 100;
    for (;;) {
        const auto page = bench.mailbox->getMessagesUsingListWithQuery(query, "bench");
        result.rows += page.size();
        if (page.size() < 100) break;
        query.startId = page.back()->messageId();
    }
    result.time = ScrollBenchClock::now() - t0;
    return result;
}

void BM_MailListScrollWindow(benchmark::State& state) {
    ScrollBenchMailbox bench;
    std::size_t steps = 0, rowsSeen = 0;
    std::chrono::duration<double> total{0};
    for (auto _ : state) {
        const auto scrolled = scrollBenchScroll(bench);
        total += scrolled.time;
        steps += scrolled.steps;
        rowsSeen = scrolled.rows;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["scroll_ms"] = total.count() * 1000 / n;
    state.counters["steps"] = static_cast<double>(steps) / n;
    state.counters["rows"] = static_cast<double>(rowsSeen);
}
BENCHMARK(BM_MailListScrollWindow)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(3));

void BM_MailListPagesOf100(benchmark::State& state) {
    ScrollBenchMailbox bench;
    std::size_t listed = 0;
    std::chrono::duration<double> total{0};
    for (auto _ : state) {
        const auto page = scrollBenchPages(bench);
        total += page.time;
        listed = page.rows;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["list_ms"] = total.count() * 1000 / n;
    state.counters["rows"] = static_cast<double>(listed);
}
BENCHMARK(BM_MailListPagesOf100)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(3));

void BM_MailListScrollPaired(benchmark::State& state) {
    ScrollBenchMailbox bench;
    std::chrono::duration<double> scrolled{0}, listed{0};
    std::size_t scrolledRows = 0, listedRows = 0;
    bool scrollFirst = true;
    for (auto _ : state) {
        ScrollBenchResult page;
        if (!scrollFirst) page = scrollBenchPages(bench);
        const auto scroll = scrollBenchScroll(bench);
        if (scrollFirst) page = scrollBenchPages(bench);
        scrollFirst = !scrollFirst;
        scrolled += scroll.time;
        listed += page.time;
        scrolledRows = scroll.rows;
        listedRows = page.rows;
    }
    if (scrolledRows < listedRows) state.SkipWithError("the scroll did not reach the end of the inbox");
    const double n = static_cast<double>(state.iterations());
    state.counters["scroll_ms"] = scrolled.count() * 1000 / n;
    state.counters["list_ms"] = listed.count() * 1000 / n;
    state.counters["ratio"] = scrolled.count() / listed.count();
}
BENCHMARK(BM_MailListScrollPaired)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(3));

}  // namespace
