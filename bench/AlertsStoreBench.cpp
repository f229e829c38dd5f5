// The alerts data layer's two hot paths, each against a bare baseline in the same run:
// 1. 10,000 queue entries reaching the five standard data views in one flush, against parsing the
//    same texts twice with JsonCpp and inserting into a list, a hash map and one sorted vector
//    per view (goal: at most 2x); BM_FlushPaired times both in every iteration (the goal's
//    figure), BM_FlushIntoFiveViews and BM_FlushBaseline each side alone;
// 2. a two-word search over 10,000 visible alerts, against a plain loop that parses, flattens and
//    searches the same metadata (goal: at most 1.3x); BM_SearchPaired times both in every
//    iteration (the goal's figure), BM_SearchTwoWords and BM_SearchBaseline each side alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <json/json.h>

#include "bench/BenchSupport.h"
#include "bench/PairedTimes.h"
#include "platform/security/CryptoLifetime.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "src/alerts/DataLayer/DataStream.h"
#include "src/alerts/DataLayer/IDataView.h"
#include "src/alerts/DataLayer/ManagedDataView.h"
#include "src/alerts/DataLayer/Manager.h"
#include "src/alerts/Utils/Json.h"
#include "src/alerts/Utils/Utils.h"

namespace {

using namespace DurirUzidido::DataLayer;

const int kEntries = bench_support::scaled(10'000, 300);
constexpr long kBase = 1394013600;

std::string benchCompact(const Json::Value& value) {
    std::string text = Utils::WriteCompactJson(value);
    text.pop_back();
    return text;
}

struct BenchEntry {
    AppQueue queue;
    std::string id;
    std::string enrichment;
};

// Entries of the three applications, the news ones in clusters of two.
std::vector<BenchEntry> benchEntries() {
    std::vector<BenchEntry> entries;
    static const char* const words[] = {"breakout", "earnings", "guidance", "merger", "payrolls", "rates", "volume"};
    for (int i = 0; i < kEntries; ++i) {
        const int app = i % 3;
        Json::Value meta(Json::objectValue);
        if (app == 0) {
            meta["alcfAlertIdHex"] = "A" + std::to_string(i);
            meta["note"] = std::string(words[i % 7]) + " watch";
            meta["securities"][0]["briefTicker"] = "T" + std::to_string(i % 97);
        } else if (app == 1) {
            meta["Suid"] = "S" + std::to_string(i);
            meta["ClassNum"] = 1;
            meta["PreviewText"] = std::string(words[(i + 3) % 7]) + " story " + std::to_string(i);
            meta["WireName"] = "Demo Wire";
            meta["WireMnemonic"] = "DWR";
            meta["WireNum"] = 25;
            meta["ClusterId"] = "C" + std::to_string(i / 6);
        } else {
            for (const char* key : {"revised", "prior", "countryCalendarCode", "securityName", "surveyStdDeviation",
                                    "surveyHigh", "surveyLow", "survey", "country", "surveyMean", "observationPeriod"}) {
                meta[key] = std::string(words[i % 7]);
            }
            meta["alertType"] = 4;
            meta["scheduleId"] = i;
            meta["releaseDatetime"] = "2014-03-05T10:20:30.000+00:00";
        }
        Json::Value entry(Json::objectValue);
        char stamp[40];
        const long t = kBase + i;
        std::snprintf(stamp, sizeof stamp, "2014-03-%02ldT%02ld:%02ld:%02ld.000+00:00", 5 + (t - kBase) / 86400,
                      (10 + (t - kBase) / 3600) % 24, ((t - kBase) / 60) % 60, (t - kBase) % 60);
        entry["timestamp"] = stamp;
        entry["itemMetaData"] = benchCompact(meta);
        entry["displayText"] = "Alert " + std::to_string(i) + " " + words[(i + 1) % 7];
        entries.push_back({AppQueue{app, i % 2}, "E" + std::to_string(i), benchCompact(entry)});
    }
    return entries;
}

class BenchManagerEvents : public Manager::IEvents {
public:
    void OnInitializedStarted() override {}
    void OnInitializedCompleted() override {}
    void OnCountsUpdated() override {}
    void OnAlertWillRemove(const Alert&) override {}
    void OnAlertAdded(const Alert&) override {}
};

class BenchViewEvents : public IDataView::IEvents {
public:
    void OnConfigStartProcessing() override {}
    void OnConfigApplied() override { applied = true; }
    void OnAllAlertsUpdated() override {}
    void OnAlertsUpdated(const std::vector<AffectedAlertInfo>&, const VisibleAlerts&, const std::vector<AffectedAlertInfo>&,
                         const VisibleAlerts&) override {}
    void OnNewAlerts(int) override {}
    void OnInitializedStarted() override {}
    void OnInitializedCompleted() override {}
    bool applied = false;
};

std::vector<IDataView::Config> standardViews() {
    std::vector<IDataView::Config> configs;
    for (const auto& apps : std::vector<std::set<int>>{{0, 1, 2}, {0}, {2}, {1}, {0, 1, 2}}) {
        IDataView::Config config;
        config.appIds = apps;
        configs.push_back(config);
    }
    configs.back().starredOnly = true;
    return configs;
}

// One manager with the five standard views configured, ready for a flush.
struct BenchStore {
    BenchManagerEvents events;
    std::shared_ptr<Manager> manager;
    std::vector<std::unique_ptr<BenchViewEvents>> viewEvents;
    std::vector<std::shared_ptr<IDataView>> views;
    std::vector<std::shared_ptr<DataStream>> streams;

    BenchStore() {
        manager = std::make_shared<Manager>(1000, nullptr, nullptr, events);
        manager->SetGlobalPriority(5);
        platform::RunLoop::main().runUntil([&] { return !manager->IsInitializing(); }, 10);
        for (const auto& config : standardViews()) {
            viewEvents.push_back(std::make_unique<BenchViewEvents>());
            views.push_back(manager->CreateDataView(config, *viewEvents.back()));
            views.back()->AsyncAppShown();
            auto* ear = viewEvents.back().get();
            platform::RunLoop::main().runUntil([ear] { return ear->applied; }, 10);
        }
        for (int app = 0; app < 3; ++app) {
            for (int dial = 0; dial < 2; ++dial) streams.push_back(DataStream::Create(*manager, AppQueue{app, dial}, nullptr));
        }
    }
    ~BenchStore() { manager->Terminate(); }
    DataStream& stream(const AppQueue& q) { return *streams[static_cast<std::size_t>(q.appId * 2 + q.filterDial)]; }
};

void BM_FlushIntoFiveViews(benchmark::State& state) {
    const auto entries = benchEntries();
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<BenchStore>();
        for (const auto& e : entries) store->manager->OnAddOrUpdate(store->stream(e.queue), e.id, "", e.enrichment, false);
        state.ResumeTiming();
        store->manager->PerformFlushIncrementalQueueOnMainThread();
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// The bare side of one flush: both texts of every entry parsed, each kept in a list and a hash map
// and inserted into four sorted vectors.
void benchBareFlush(const std::vector<BenchEntry>& entries, Json::CharReader& reader) {
    {
        std::list<std::pair<std::string, long>> all;
        std::unordered_map<std::string, std::list<std::pair<std::string, long>>::iterator> byId;
        std::vector<std::vector<const std::pair<std::string, long>*>> views(5);
        for (const auto& e : entries) {
            Json::Value outer;
            Json::Value inner;
            std::string errors;
            reader.parse(e.enrichment.data(), e.enrichment.data() + e.enrichment.size(), &outer, &errors);
            const std::string meta = outer["itemMetaData"].asString();
            reader.parse(meta.data(), meta.data() + meta.size(), &inner, &errors);
            all.emplace_front(e.id, static_cast<long>(outer["timestamp"].asString().size()) + e.queue.filterDial);
            byId.emplace(e.id, all.begin());
            for (std::size_t v = 0; v < 4; ++v) {
                auto& view = views[v];
                const auto* item = &all.front();
                view.insert(std::upper_bound(view.begin(), view.end(), item,
                                             [](const auto* a, const auto* b) { return a->second > b->second; }),
                            item);
            }
        }
        benchmark::DoNotOptimize(views);
    }
}

void BM_FlushBaseline(benchmark::State& state) {
    const auto entries = benchEntries();
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    for (auto _ : state) benchBareFlush(entries, *reader);
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// Both sides in every iteration, which goes first alternating, so that a busy machine's moment
// falls on both sides of the ratio alike (the two benchmarks above run seconds apart in random
// order). Counters: "ours_ms", "bare_ms" (per flush) and "ratio" = ours / bare.
void BM_FlushPaired(benchmark::State& state) {
    const auto entries = benchEntries();
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    bench_support::PairedTimes times("ours_ms", "bare_ms", "ratio");
    for (auto _ : state) {
        auto store = std::make_unique<BenchStore>();
        for (const auto& e : entries) store->manager->OnAddOrUpdate(store->stream(e.queue), e.id, "", e.enrichment, false);
        times.time(state, [&] { store->manager->PerformFlushIncrementalQueueOnMainThread(); }, [&] { benchBareFlush(entries, *reader); });
        store.reset();
    }
    times.report(state);
}

// The visible alerts and the two words searched in them, as the search benchmarks make them.
struct SearchSetup {
    std::list<Alert> alerts;
    IDataView::Config config;
    decltype(Utils::SplitStringIntoWords("")) terms = Utils::SplitStringIntoWords("watch t1");

    SearchSetup() {
        for (const auto& e : benchEntries()) alerts.emplace_back(e.id, e.queue, e.enrichment);
        config.appIds = {0, 1, 2};
    }
};

void BM_SearchTwoWords(benchmark::State& state) {
    const SearchSetup search;
    const auto& [alerts, config, terms] = search;
    for (auto _ : state) {
        int matches = 0;
        for (const auto& alert : alerts) matches += ManagedDataView::AlertMatchesConfig(alert, config, terms);
        benchmark::DoNotOptimize(matches);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void benchFlatten(const Json::Value& value, std::string& out) {
    if (value.isString()) {
        out += value.asString();
        out += ' ';
    } else if (value.isObject() || value.isArray()) {
        for (const auto& member : value) benchFlatten(member, out);
    }
}

// The bare side of one alert's search: its metadata parsed, flattened, lowered and searched.
bool benchBareSearch(const std::string& text, Json::CharReader& reader) {
    Json::Value value;
    std::string errors;
    reader.parse(text.data(), text.data() + text.size(), &value, &errors);
    std::string flat;
    benchFlatten(value, flat);
    flat = Utils::ToLowerAscii(std::move(flat));
    return flat.find("watch") != std::string::npos && flat.find("t1") != std::string::npos;
}

void BM_SearchBaseline(benchmark::State& state) {
    const auto entries = benchEntries();
    std::vector<std::string> metadata;
    for (const auto& e : entries) metadata.push_back(Alert(e.id, e.queue, e.enrichment).GetJsonMetaData());
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    for (auto _ : state) {
        int matches = 0;
        for (const auto& text : metadata) matches += benchBareSearch(text, *reader);
        benchmark::DoNotOptimize(matches);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// Both searches in every iteration, which goes first alternating, so that a busy machine's moment
// falls on both sides of the ratio alike (the two benchmarks above run seconds apart in random
// order). Counters: "ours_ms", "bare_ms" (per search) and "ratio" = ours / bare.
void BM_SearchPaired(benchmark::State& state) {
    const SearchSetup search;
    const auto& [alerts, config, terms] = search;
    std::vector<std::string> metadata;
    for (const auto& alert : alerts) metadata.push_back(alert.GetJsonMetaData());
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const auto ours = [&] {
        int matches = 0;
        for (const auto& alert : alerts) matches += ManagedDataView::AlertMatchesConfig(alert, config, terms);
        benchmark::DoNotOptimize(matches);
    };
    const auto bare = [&] {
        int matches = 0;
        for (const auto& text : metadata) matches += benchBareSearch(text, *reader);
        benchmark::DoNotOptimize(matches);
    };
    bench_support::PairedTimes times("ours_ms", "bare_ms", "ratio");
    for (auto _ : state) times.time(state, ours, bare);
    times.report(state);
}

}  // namespace

BENCHMARK(BM_FlushIntoFiveViews)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlushBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlushPaired)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(8));
BENCHMARK(BM_SearchTwoWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchPaired)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    platform::security::keepCryptoLibraryUntilExit();  // see support/BenchMain.cpp
    platform::Clock::useVirtual(platform::Date{static_cast<double>(kBase)});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
