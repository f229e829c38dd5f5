// The synced queue's store against raw SQLite in the same run.
//
// BM_DataCoreQueueApply applies 100,000 server events (id, a JSON enrichment of about 150 bytes,
// a body of about 300 bytes) to an encrypted store with a word index on the subject and the body,
// in batches of 1000 (one transaction each, as a fetched page arrives), with the listeners
// connected. Its bare baseline, in the same run, is raw SQLCipher under the same key writing the
// same rows (id and enrichment, id and body) and the same words (each word of a page once, with
// the ids of the page's items holding it; the words split beforehand) with a commit per fetched
// page: the store's own unavoidable cost, so
// that the ratio is our overhead. Beside it, the same rows go into a plain SQLite file in one
// transaction through one prepared statement: the physical limit of writing those rows.
// Counters: events_per_s (committed and heard by the listeners; goal: at least 0.1 of
// raw_rows_per_s, which a busy machine slows too),
// indexed_events_per_s (up to the moment the word index is complete too), bare_events_per_s,
// ratio (bare time over store time, up to the complete index), raw_rows_per_s, written_per_event
// (bytes the process wrote for the store, the index complete, over the event's own bytes),
// bare_written_per_event (the same for the bare baseline) and written_vs_bare (the store's bytes
// over the baseline's: the database's own cost of those rows, words and commits taken out; goal
// at most 1.5).
// Argument 1: index words written inside each batch's transaction; 0: marked there and written in
// the background (the default).
//
// BM_DataCoreQueueSearch searches one word (as a prefix) over the subjects and bodies of 100,000
// stored items ("search_ms"); raw_lookup_ms is a plain indexed lookup of the same word in a plain
// SQLite table of the same (word, id) rows, in the same run, and "vs_raw_lookup" the first over
// the second (goal: at most 3).
#include <benchmark/benchmark.h>
#include <json/json.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <map>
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

// The bytes this process has written through system calls so far (0 where the kernel does not say).
double queueBenchWrittenBytes() {
    std::ifstream io("/proc/self/io");
    std::string key;
    double value = 0;
    while (io >> key >> value)
        if (key == "wchar:") return value;
    return 0;
}

// The words of a text as the baseline stores them: runs of letters and digits, upper case.
void queueBenchWords(const std::string& text, std::vector<std::string>& out) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !isalnum(static_cast<unsigned char>(text[i]))) ++i;
        const std::size_t begin = i;
        while (i < text.size() && isalnum(static_cast<unsigned char>(text[i]))) ++i;
        if (i == begin) continue;
        std::string word = text.substr(begin, i - begin);
        for (char& c : word) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        out.push_back(std::move(word));
    }
}

// Raw SQLCipher writing what the store writes, a commit per fetched page; its duration.
std::chrono::duration<double> queueBenchBare(const std::filesystem::path& path,
                                             const std::vector<Tarvo::Q::Store::Event>& events,
                                             const std::vector<std::vector<std::string>>& subjectWords,
                                             const std::vector<std::vector<std::string>>& bodyWords) {
    Tarvo::Sql::Sql bare(Tarvo::Sql::SqliteSeeFactory::create(path.string(), std::string(32, '\x5a'), true));
    bare.execute("PRAGMA cache_size = 2000");
    bare.execute("PRAGMA journal_mode = WAL");
    bare.execute(
        "CREATE TABLE items (id TEXT PRIMARY KEY NOT NULL, enrichment TEXT NOT NULL) WITHOUT ROWID;"
        "CREATE TABLE contents (id TEXT NOT NULL, key TEXT NOT NULL, text TEXT NOT NULL, PRIMARY KEY (id, key))"
        " WITHOUT ROWID;"
        "CREATE TABLE words (definition INTEGER NOT NULL, word TEXT NOT NULL, page INTEGER NOT NULL, ids BLOB NOT NULL,"
        " PRIMARY KEY (page, definition, word)) WITHOUT ROWID");
    auto item = bare.prepare("INSERT INTO items (id, enrichment) VALUES (?, ?)");
    auto content = bare.prepare("INSERT INTO contents (id, key, text) VALUES (?, 'body', ?)");
    auto word = bare.prepare("INSERT INTO words (definition, word, page, ids) VALUES (?, ?, ?, ?)");
    const auto t0 = std::chrono::steady_clock::now();
    for (std::size_t start = 0; start < events.size(); start += kQueueBenchBatch) {
        Tarvo::Sql::Transaction transaction(bare);
        // Each word of the page once, with the ids of the page's items holding it.
        std::map<std::pair<int, std::string>, std::string> postings;
        for (std::size_t i = start; i < std::min(events.size(), start + kQueueBenchBatch); ++i) {
            const auto& event = events[i];
            item.bind(1, Tarvo::Sql::bind(event.id)).bind(2, Tarvo::Sql::bind(event.enrichment));
            item.run();
            item.reset();
            content.bind(1, Tarvo::Sql::bind(event.id)).bind(2, Tarvo::Sql::bind(event.contents[0].second));
            content.run();
            content.reset();
            for (int definition : {1, 2})
                for (const auto& w : definition == 1 ? subjectWords[i] : bodyWords[i]) {
                    auto& ids = postings[{definition, w}];
                    if (ids.size() < event.id.size() || ids.compare(ids.size() - event.id.size(), event.id.size(), event.id) != 0)
                        ids += event.id;
                }
        }
        for (const auto& [key, ids] : postings) {
            word.bind(1, Tarvo::Sql::bind(key.first))
                .bind(2, Tarvo::Sql::bind(key.second))
                .bind(3, Tarvo::Sql::bind(static_cast<std::int64_t>(start)))
                .bind(4, Tarvo::Sql::bind(ids));
            word.run();
            word.reset();
        }
        transaction.commit();
    }
    return std::chrono::steady_clock::now() - t0;
}

void BM_DataCoreQueueApply(benchmark::State& state) {
    const bool synchronous = state.range(0) != 0;
    const auto events = queueBenchEvents();
    std::vector<std::vector<std::string>> subjectWords(events.size()), bodyWords(events.size());
    double eventBytes = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        Json::Value enrichment;
        Json::Reader().parse(events[i].enrichment, enrichment);
        queueBenchWords(enrichment["subject"].asString(), subjectWords[i]);
        queueBenchWords(events[i].contents[0].second, bodyWords[i]);
        eventBytes += static_cast<double>(events[i].id.size() + events[i].enrichment.size() +
                                          events[i].contents[0].second.size());
    }
    std::chrono::duration<double> storeTime{0}, indexedTime{0}, bareTime{0}, rawTime{0};
    double written = 0, bareWritten = 0;
    int round = 0;
    for (auto _ : state) {
        QueueBenchFolder folder;
        const double writtenBefore = queueBenchWrittenBytes();
        {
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
            if (heard != events.size()) state.SkipWithError("listeners missed events");
            storeTime += t1 - t0;
            indexedTime += t1i - t0;
        }
        written += queueBenchWrittenBytes() - writtenBefore;

        const double bareWrittenBefore = queueBenchWrittenBytes();
        bareTime += queueBenchBare(folder.path / "bare.sqlite", events, subjectWords, bodyWords);
        bareWritten += queueBenchWrittenBytes() - bareWrittenBefore;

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
        rawTime += std::chrono::steady_clock::now() - t2;
        ++round;
    }
    const double total = static_cast<double>(state.iterations()) * kQueueBenchEvents;
    state.counters["events_per_s"] = total / storeTime.count();
    state.counters["indexed_events_per_s"] = total / indexedTime.count();
    state.counters["bare_events_per_s"] = total / bareTime.count();
    state.counters["raw_rows_per_s"] = total / rawTime.count();
    state.counters["ratio"] = bareTime.count() / indexedTime.count();
    if (written > 0 && eventBytes > 0)
        state.counters["written_per_event"] = written / (eventBytes * static_cast<double>(state.iterations()));
    if (bareWritten > 0 && eventBytes > 0)
        state.counters["bare_written_per_event"] = bareWritten / (eventBytes * static_cast<double>(state.iterations()));
    if (written > 0 && bareWritten > 0) state.counters["written_vs_bare"] = written / bareWritten;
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
    std::chrono::duration<double> rawTime{0}, searchTime{0};
    std::size_t turn = 0;
    for (auto _ : state) {
        const std::string& word = words[turn++ % words.size()];
        const auto started = std::chrono::steady_clock::now();
        auto matches = store->indexMatch(paths, word);
        searchTime += std::chrono::steady_clock::now() - started;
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
    state.counters["search_ms"] = searchTime.count() * 1000 / static_cast<double>(state.iterations());
    if (rawTime.count() > 0) state.counters["vs_raw_lookup"] = searchTime.count() / rawTime.count();
}
BENCHMARK(BM_DataCoreQueueSearch)->Unit(benchmark::kMillisecond);

}  // namespace
