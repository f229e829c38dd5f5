// The synced queue's store against raw SQLite in the same run.
//
// BM_DataCoreQueueApply applies 100,000 server events (id, a JSON enrichment of about 150 bytes,
// a body of about 300 bytes) to an encrypted store with a word index on the subject and the body,
// in batches of 1000 (one transaction each, as a fetched page arrives), with the listeners
// connected. Beside it, the same 100,000 rows (id, enrichment, body) go into a plain SQLite file
// in one transaction through one prepared statement: the physical limit of writing those rows.
// Counters: events_per_s (committed and heard by the listeners; goal: at least 50,000),
// indexed_events_per_s (up to the moment the word index is complete too), raw_rows_per_s, ratio
// (raw time over store time). Argument 1: index words written inside each batch's transaction;
// 0: marked there and written in the background (the default).
//
// BM_DataCoreQueueSearch searches one word (as a prefix) over the subjects and bodies of 100,000
// stored items (goal: under 10 ms a search); raw_lookup_ms is a plain indexed lookup of the same
// word in a plain SQLite table of the same (word, id) rows, in the same run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "src/datacore/TarvoQ/Index/MatchSet.h"
#include "src/datacore/TarvoQ/MetaData.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/datacore/TarvoSql/Sql.h"
#include "src/datacore/TarvoSql/SqliteFactory.h"
#include "src/datacore/TarvoSql/SqliteSeeFactory.h"
#include "src/datacore/TarvoSql/Transaction.h"

namespace {

const int kQueueBenchEvents = bench_support::scaled(100000, 2000);
constexpr int kQueueBenchBatch = 1000;
constexpr int kQueueBenchVocabulary = 2000;

struct QueueBenchFolder {
    std::filesystem::path path;
    QueueBenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "queue-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~QueueBenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::string queueBenchWord(std::mt19937& random) {
    static const char* const stems[] = {"market", "dividend", "earnings", "bond", "yield", "merger", "rate", "equity"};
    return std::string(stems[random() % 8]) + std::to_string(random() % (kQueueBenchVocabulary / 8));
}

std::vector<Tarvo::Q::Store::Event> queueBenchEvents() {
    std::mt19937 random(4711);
    std::vector<Tarvo::Q::Store::Event> events;
    events.reserve(kQueueBenchEvents);
    for (int i = 0; i < kQueueBenchEvents; ++i) {
        std::string subject;
        for (int w = 0; w < 4; ++w) subject += queueBenchWord(random) + " ";
        std::string body;
        for (int w = 0; w < 30; ++w) body += queueBenchWord(random) + " ";
        char id[16];
        snprintf(id, sizeof id, "%010d", 1000000 + i);
        Tarvo::Q::Store::Event event;
        event.id = id;
        event.enrichment = R"({"subject":")" + subject + R"(","from":"desk@example.net","time":)" +
                           std::to_string(1700000000 + i) + R"(,"read":false,"flags":["inbox"]})";
        event.contents.emplace_back("body", std::move(body));
        events.push_back(std::move(event));
    }
    return events;
}

std::shared_ptr<Tarvo::Q::Store> queueBenchStore(const std::filesystem::path& path) {
    auto database = Tarvo::Sql::SqliteSeeFactory::create(path.string(), std::string(32, '\x5a'), true);
    auto store = Tarvo::Q::Store::create(database, Tarvo::Q::MetaData::create(database));
    store->addAutoIndex("subject:iu");
    store->addAutoIndexContent("body", ":iuc");
    return store;
}

void queueBenchApply(const std::shared_ptr<Tarvo::Q::Store>& store, const std::vector<Tarvo::Q::Store::Event>& events) {
    for (std::size_t start = 0; start < events.size(); start += kQueueBenchBatch) {
        std::vector<Tarvo::Q::Store::Event> batch(events.begin() + static_cast<std::ptrdiff_t>(start),
                                                  events.begin() + static_cast<std::ptrdiff_t>(start + kQueueBenchBatch));
        store->applyServerEvents(batch);
    }
}

Tarvo::Q::Store::SearchPathList queueBenchPaths() {
    Tarvo::Q::Store::SearchPathList paths(3);
    paths.add(Tarvo::Q::Store::SearchPath("subject:iu")).add(Tarvo::Q::Store::SearchPath(":iuc", "body"));
    return paths;
}

void BM_DataCoreQueueApply(benchmark::State& state) {
    const bool synchronous = state.range(0) != 0;
    const auto events = queueBenchEvents();
    std::chrono::duration<double> storeTime{0}, indexedTime{0}, rawTime{0};
    int round = 0;
    for (auto _ : state) {
        QueueBenchFolder folder;
        auto store = queueBenchStore(folder.path / ("queue" + std::to_string(round) + ".sqlite"));
        store->synchronousIndexing(synchronous);
        std::size_t heard = 0;
        store->connectOnAddOrUpdate([&](const std::string&, const std::string&, const std::string&) { ++heard; });

        const auto t0 = std::chrono::steady_clock::now();
        queueBenchApply(store, events);
        const auto t1 = std::chrono::steady_clock::now();
        // Up to a complete index: a search indexes whatever the background has not yet done.
        benchmark::DoNotOptimize(store->indexMatch(queueBenchPaths(), "market1"));
        const auto t1i = std::chrono::steady_clock::now();

        Tarvo::Sql::Sql raw(Tarvo::Sql::SqliteFactory::create((folder.path / "raw.sqlite").string(), true));
        raw.execute("CREATE TABLE items (id TEXT PRIMARY KEY NOT NULL, enrichment TEXT NOT NULL, body TEXT)");
        auto insert = raw.prepare("INSERT INTO items (id, enrichment, body) VALUES (?, ?, ?)");
        const auto t2 = std::chrono::steady_clock::now();
        {
            Tarvo::Sql::Transaction transaction(raw);
            for (const auto& event : events) {
                insert.bind(1, Tarvo::Sql::bind(event.id))
                    .bind(2, Tarvo::Sql::bind(event.enrichment))
                    .bind(3, Tarvo::Sql::bind(event.contents[0].second));
                insert.run();
                insert.reset();
            }
            transaction.commit();
        }
        const auto t3 = std::chrono::steady_clock::now();
        if (heard != events.size()) state.SkipWithError("listeners missed events");
        storeTime += t1 - t0;
        indexedTime += t1i - t0;
        rawTime += t3 - t2;
        ++round;
    }
    const double total = static_cast<double>(state.iterations()) * kQueueBenchEvents;
    state.counters["events_per_s"] = total / storeTime.count();
    state.counters["indexed_events_per_s"] = total / indexedTime.count();
    state.counters["raw_rows_per_s"] = total / rawTime.count();
    state.counters["ratio"] = rawTime.count() / storeTime.count();
}
BENCHMARK(BM_DataCoreQueueApply)->Arg(1)->Arg(0)->Iterations(bench_support::iterations(2))->Unit(benchmark::kMillisecond);

void BM_DataCoreQueueSearch(benchmark::State& state) {
    QueueBenchFolder folder;
    const auto events = queueBenchEvents();
    auto store = queueBenchStore(folder.path / "queue.sqlite");
    store->synchronousIndexing(true);
    queueBenchApply(store, events);

    // The raw figure: the same words of the same items in a plain table with a B-tree on the word.
    Tarvo::Sql::Sql raw(Tarvo::Sql::SqliteFactory::create((folder.path / "raw.sqlite").string(), true));
    raw.execute("CREATE TABLE words (word TEXT NOT NULL, id TEXT NOT NULL, PRIMARY KEY (word, id)) WITHOUT ROWID");
    {
        auto insert = raw.prepare("INSERT OR IGNORE INTO words (word, id) VALUES (?, ?)");
        Tarvo::Sql::Transaction transaction(raw);
        for (const auto& event : events) {
            std::string text = event.enrichment + " " + event.contents[0].second;
            std::size_t i = 0;
            while (i < text.size()) {
                while (i < text.size() && !isalnum(static_cast<unsigned char>(text[i]))) ++i;
                const std::size_t begin = i;
                while (i < text.size() && isalnum(static_cast<unsigned char>(text[i]))) ++i;
                if (i == begin) continue;
                std::string word = text.substr(begin, i - begin);
                for (char& c : word) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
                insert.bind(1, Tarvo::Sql::bind(word)).bind(2, Tarvo::Sql::bind(event.id));
                insert.run();
                insert.reset();
            }
        }
        transaction.commit();
    }
    auto lookup = raw.prepare("SELECT id FROM words WHERE word >= ? AND word < ?");

    const auto paths = queueBenchPaths();
    const std::vector<std::string> words{"dividend17", "market203", "yield5", "merger99"};
    std::size_t matched = 0, rawMatched = 0;
    std::chrono::duration<double> rawTime{0};
    std::size_t turn = 0;
    for (auto _ : state) {
        const std::string& word = words[turn++ % words.size()];
        auto matches = store->indexMatch(paths, word);
        matched += matches->size();

        state.PauseTiming();
        std::string upper = word;
        for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        const auto t0 = std::chrono::steady_clock::now();
        lookup.bind(1, Tarvo::Sql::bind(upper)).bind(2, Tarvo::Sql::bind(upper + '\xff'));
        std::vector<std::string> ids;
        while (lookup.step()) ids.push_back(lookup.text(0));
        rawTime += std::chrono::steady_clock::now() - t0;
        rawMatched += ids.size();
        state.ResumeTiming();
    }
    state.counters["matches"] = static_cast<double>(matched) / static_cast<double>(state.iterations());
    state.counters["raw_matches"] = static_cast<double>(rawMatched) / static_cast<double>(state.iterations());
    state.counters["raw_lookup_ms"] = rawTime.count() * 1000 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DataCoreQueueSearch)->Unit(benchmark::kMillisecond);

}  // namespace
