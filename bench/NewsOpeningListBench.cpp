// Opening a headline list against its bare parts, in the same run. Each iteration turns the
// stories of a 50-story headline reply into article infos the way the requesters do (the reply's
// JSON text parsed, one header per story through F2NewsArticleInfoFactoryAdapter: 100 state reads
// from the user's encrypted news database and one notifier registration each); then parses the same
// text with the JSON reader alone and looks the same 100 keys up with a prepared statement on a
// plain SQLite file of the same table. Counters: "list_us", "raw_us" (per list) and "ratio" (list
// over raw; goal: at most 2).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/security/Keychain.h"
#include "platform/security/MemoryKeychain.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datacore/TarvoSql/Sql.h"
#include "src/datacore/TarvoSql/SqliteFactory.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/news/Model/ArticleList/F2NewsArticleInfoFactoryAdapter.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/ArticleList/F2NewsRequesterUtils.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/Model/Store/F2NewsStoryStateNotifier.h"
#include "src/news/Model/Store/F2NewsStoryStateStore.h"

namespace {

// Fills two stores with the same 50 rows, then times a headline list made through the app's
// classes against the same lookups done directly. On the list side the JSON text becomes headers
// that are asked for their read and downloaded flags; on the raw side a prepared query asks a
// plain table for the same keys. The home folder and keychain are replaced before the user's
// database is made. Hits are tallied on each side and must agree at the end, or the run is
// reported as an error.
constexpr int kOpeningListStories = 50;
const int kOpeningListRounds = bench_support::scaled(200, 2);

// The folder lasts as long as the object. As the benchmark's first local it is destroyed last,
// after the local database objects that keep files in it.
struct OpeningListBenchFolder {
    std::filesystem::path path;
    OpeningListBenchFolder() {
        // mkdtemp overwrites the six X in place, so it needs a writable string, which then holds
        // the final name.
        std::string pattern = (std::filesystem::temp_directory_path() / "news-list-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~OpeningListBenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The identifiers run from LISTBENCH0 to LISTBENCH49 and must match the keys the benchmark stores.
// Stories 0, 7, 14 and so on up to 49 are marked best, eight in all.
std::string headlineReply() {
    std::string stories;
    for (int i = 0; i < kOpeningListStories; ++i) {
        if (i) stories += ",";
        stories += "{\"suid\":\"LISTBENCH" + std::to_string(i) + "\",\"headline\":\"Demo headline number " + std::to_string(i) +
                   " about markets\",\"wire\":\"DEMO\",\"toa\":\"2026-12-18T09:30:00Z\",\"publicationTime\":1797586200,"
                   "\"isKZExclusive\":false,\"isMarketMover\":true,\"isWeb\":false,\"readStatus\":\"NOT_READ\",\"isBest\":" +
                   std::string(i % 7 == 0 ? "true" : "false") + "}";
    }
    return "{\"headlineListResponse\":{\"content\":{\"stories\":[" + stories + "]},\"isComplete\":false}}";
}

void BM_NewsOpeningListVsRawParts(benchmark::State& state) {
    OpeningListBenchFolder folder;
    platform::DeviceHome::use(folder.path / "home");
    platform::security::Keychain::setShared(platform::security::MemoryKeychain::create());
    auto owner = KXATarvoManager::create(1, "bench", nullptr);
    auto store = F2NewsStoryStateStore::create(F2KeyValueDatabase::create(1, owner, F2KeyValueDatabaseContextNews));
    auto notifier = F2NewsStoryStateNotifier::create();
    auto factory = F2NewsArticleInfoFactoryAdapter::create(notifier, store);

    auto plainDatabase = Tarvo::Sql::SqliteFactory::create((folder.path / "plain.sqlite").string(), true);
    Tarvo::Sql::Sql plain(plainDatabase);
    // Without a rowid the rows live in the primary key's own tree, so a lookup by key and bucket
    // is one search, not an index search followed by a table search.
    plain.execute(
        "CREATE TABLE KeyValue (key TEXT NOT NULL, bucket TEXT NOT NULL, value BLOB, created REAL NOT NULL,"
        " expiry REAL NOT NULL, PRIMARY KEY (key, bucket)) WITHOUT ROWID");
    // An expiry of -1 passes the first expiry test of the query below, so the time bound as its
    // third parameter decides nothing for these rows.
    auto write = plain.prepare("INSERT OR REPLACE INTO KeyValue VALUES (?, ?, ?, 0, -1)");
    auto read = plain.prepare("SELECT value FROM KeyValue WHERE key = ? AND bucket = ? AND (expiry = -1 OR expiry > ?)");
    const platform::Data one{1};
    std::vector<std::string> suids;
    for (int i = 0; i < kOpeningListStories; ++i) suids.push_back("LISTBENCH" + std::to_string(i));
    const std::string buckets[] = {F2NewsStoryStateStore::readBucketName(), F2NewsStoryStateStore::downloadedBucketName()};
    // Every other story read and downloaded on both sides.
    for (int i = 0; i < kOpeningListStories; i += 2) {
        store->setRead(suids[i]);
        store->setDownloaded(true, suids[i]);
        for (const auto& bucket : buckets) {
            write.bind(1, Tarvo::Sql::bind(suids[i])).bind(2, Tarvo::Sql::bind(bucket)).bind(3, Tarvo::Sql::bind(one)).run();
        }
    }
    const std::string reply = headlineReply();

    std::chrono::nanoseconds listTime{0}, rawTime{0};
    std::int64_t listRead = 0, rawFound = 0, lists = 0;
    for (auto _ : state) {
        for (int round = 0; round < kOpeningListRounds; ++round) {
            const auto t0 = std::chrono::steady_clock::now();
            {
                // The parsed tree and the infos die with this block, before t1 is read, so freeing
                // them counts towards the list; the raw block frees its own tree inside its
                // interval too.
                const auto parsed = platform::JsonSerialization::tryParse(reply);
                auto infos = F2NewsRequesterUtils::headlinesFromStoriesDictionary(
                    (*parsed)["headlineListResponse"]["content"], *factory);
                for (const auto& info : infos) listRead += info->header()->isRead() + info->header()->isDownloaded();
            }
            const auto t1 = std::chrono::steady_clock::now();
            {
                const auto parsed = platform::JsonSerialization::tryParse(reply);
                benchmark::DoNotOptimize(parsed);
                for (const auto& suid : suids) {
                    for (const auto& bucket : buckets) {
                        read.bind(1, Tarvo::Sql::bind(suid)).bind(2, Tarvo::Sql::bind(bucket)).bind(3, Tarvo::Sql::bind(1.0));
                        if (read.step()) ++rawFound;
                        // SQLite refuses new bindings on a statement that was stepped and not
                        // reset, so this comes before the next key, after a hit or a miss.
                        read.reset();
                    }
                }
            }
            const auto t2 = std::chrono::steady_clock::now();
            listTime += t1 - t0;
            rawTime += t2 - t1;
            ++lists;
        }
    }
    // Compares totals, not single stories: 200 rounds give 25 × 2 × 200 = 10,000 on each side. The
    // reply calls each story NOT_READ, so the list reaches that figure only with the stored flags.
    if (listRead != rawFound) state.SkipWithError("the list and the raw table disagree");
    const double listMicros = std::chrono::duration<double, std::micro>(listTime).count() / static_cast<double>(lists);
    const double rawMicros = std::chrono::duration<double, std::micro>(rawTime).count() / static_cast<double>(lists);
    state.counters["list_us"] = listMicros;
    state.counters["raw_us"] = rawMicros;
    state.counters["ratio"] = listMicros / rawMicros;
    // Runs while the temporary home still exists, as the folder is removed only when the function
    // returns.
    F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(1);
}
BENCHMARK(BM_NewsOpeningListVsRawParts)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(1));

}  // namespace
