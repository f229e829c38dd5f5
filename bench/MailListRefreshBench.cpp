// The sliding-window list's refresh: 500 message updates applied in one `processUpdates` on a
// 300-row window (250 rows changed in place, 250 new messages inside the window's range), against
// merging the same headers into a plain sorted vector (goal: at most 2x, BM_MailListRefreshPaired).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

#include <json/json.h>

#include "BenchSupport.h"
#include "bench/PairedTimes.h"
#include "src/mail/lists/F2VirtualList.h"

namespace {

constexpr int kWindow = 300;
constexpr int kUpdates = 500;

F2MessageHeader::Ptr header(int n, bool read) {
    Json::Value json(Json::objectValue);
    json["subject"] = "Quarterly rates";
    json["timestamp"] = 1700000000 - n * 10;
    json["personageLastName"] = "Lindqvist";
    json["tags"].append("00000001");
    if (read) json["flags"].append("READ");
    char id[16];
    std::snprintf(id, sizeof id, "m%07d", 9000000 - n * 2);
    return F2MessageHeader::fromJSONObject(json, F2MessageIndexPath(id, "INBOX", 1000));
}

// Window rows are even numbers 0…598; the new messages odd ones between them.
struct Data {
    std::vector<F2MessageHeader::Ptr> window;
    std::vector<std::pair<F2MessageHeader::Ptr, F2MessageHeader::Ptr>> updates;
    Data() {
        for (int i = 0; i < kWindow; ++i) window.push_back(header(2 * i, false));
        for (int i = 0; i < kUpdates / 2; ++i) updates.push_back({window[static_cast<std::size_t>(i)], header(2 * i, true)});
        for (int i = 0; i < kUpdates / 2; ++i) updates.push_back({nullptr, header(2 * i + 1, false)});
    }
};

class OneShotFetcher : public F2MessageFetcher {
public:
    explicit OneShotFetcher(std::vector<F2MessageHeader::Ptr> headers) : headers_(std::move(headers)) {}
    void startWithDelegate(std::weak_ptr<F2MessageFetcherDelegate> delegate, int, F2MessageHeader::Ptr) override {
        if (auto d = delegate.lock()) d->messageFetcherDidReceiveMessages(*this, headers_);
        setState(F2MessageFetcherStateFinishedHasMore);
    }
    void fetchNewerMessagesFromMessage(const F2MessageHeader::Ptr&) override {}
    void fetchOlderMessagesFromMessage(const F2MessageHeader::Ptr&) override {}
    void stop() override {}
    Ptr recreate() const override { return std::make_shared<OneShotFetcher>(headers_); }

private:
    std::vector<F2MessageHeader::Ptr> headers_;
};

// A list whose window holds the 300 rows, made as the screen's list is.
std::shared_ptr<F2VirtualList> refreshBenchList(const Data& data) {
    auto filter = F2MessageFilter::filter();
    filter->setOwner(1000);
    filter->setFolder(F2MessageFolder::mailboxWithIdPath({"INBOX", 1000}));
    filter->setSearchPolicy(F2MessageSearchPolicy::policyForQuickSearch(true));
    F2VirtualList::Fetchers fetchers;
    fetchers.device = [&data](F2MessageFilter::ConstPtr) { return std::make_shared<OneShotFetcher>(data.window); };
    auto list = F2VirtualList::create(filter, {}, {}, nullptr, fetchers);
    list->startWithLimit(kWindow);
    list->adjustWindowForVisibleItems({});
    return list;
}

void refreshBenchProcess(F2VirtualList& list, const Data& data) {
    for (const auto& [from, to] : data.updates) list.enqueueUpdate(from, to);
    auto updates = list.processUpdates();
    benchmark::DoNotOptimize(updates);
}

void BM_MailListProcessUpdates(benchmark::State& state) {
    const Data data;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = refreshBenchList(data);
        state.ResumeTiming();
        refreshBenchProcess(*list, data);
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MailListProcessUpdates)->Unit(benchmark::kMicrosecond);

// The same headers merged into a sorted vector: replace by address, insert, sort.
void refreshBenchMerge(std::vector<F2MessageHeader::Ptr>& rows, const Data& data) {
    std::unordered_map<F2MessageIndexPath, std::size_t, F2MessageIndexPathHash> index;
    for (std::size_t i = 0; i < rows.size(); ++i) index[rows[i]->indexPath()] = i;
    for (const auto& [from, to] : data.updates) {
        if (const auto it = index.find(to->indexPath()); it != index.end()) {
            rows[it->second] = to;
        } else {
            rows.push_back(to);
        }
    }
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->compare(*b) < 0; });
    benchmark::DoNotOptimize(rows);
}

void BM_MailListSortedVectorMerge(benchmark::State& state) {
    const Data data;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<F2MessageHeader::Ptr> rows = data.window;
        state.ResumeTiming();
        refreshBenchMerge(rows, data);
    }
}
BENCHMARK(BM_MailListSortedVectorMerge)->Unit(benchmark::kMicrosecond);

// Both sides in every iteration, which goes first alternating, each on a list and rows made
// untimed for it; the goal's figure. Counters: "list_us", "merge_us" and "ratio" = list / merge.
void BM_MailListRefreshPaired(benchmark::State& state) {
    const Data data;
    bench_support::PairedTimes times("list_us", "merge_us", "ratio", bench_support::PairedTimes::Unit::microseconds);
    for (auto _ : state) {
        auto list = refreshBenchList(data);
        std::vector<F2MessageHeader::Ptr> rows = data.window;
        times.time(state, [&] { refreshBenchProcess(*list, data); }, [&] { refreshBenchMerge(rows, data); });
    }
    times.report(state);
}
BENCHMARK(BM_MailListRefreshPaired)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
