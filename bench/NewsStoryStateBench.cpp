// The story state store against raw SQLite statements on the same rows, in the same run. Each
// iteration marks kStoryStateBenchStories stories read, bookmarked and downloaded through
// F2NewsStoryStateStore (the user's encrypted news database, one write per call, as the screens
// make them) and reads the three flags back; then does the same writes and reads with prepared
// statements on a plain SQLite file of the same table, one statement per flag. Counters:
// "store_ops_per_s", "raw_ops_per_s" and "ratio" (store over raw; goal: at least 0.5).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/security/Keychain.h"
#include "platform/security/MemoryKeychain.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datacore/TarvoSql/Sql.h"
#include "src/datacore/TarvoSql/SqliteFactory.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/news/Model/Store/F2NewsStoryStateStore.h"

namespace {

// At 10,000 stories each iteration makes 60,000 operations per side: three flag writes and three
// flag reads for each story.
const int kStoryStateBenchStories = bench_support::scaled(10000, 20);

// Declared first in the benchmark, so it is destroyed last: the folder goes only after the
// databases' local handles have been released.
struct StoryStateBenchFolder {
    std::filesystem::path path;
    StoryStateBenchFolder() {
        // mkdtemp replaces the XXXXXX inside this buffer, so the string must be writable and the
        // path is taken from it only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "news-state-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~StoryStateBenchFolder() {
        // With an error code the removal does not throw; an exception leaving a destructor would
        // end the program.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void BM_NewsStoryStateStoreVsRawSqlite(benchmark::State& state) {
    StoryStateBenchFolder folder;
    // The home and the keychain are replaced before the owner and the store are created, so that
    // these start out with the temporary folder and a keychain in memory.
    platform::DeviceHome::use(folder.path / "home");
    platform::security::Keychain::setShared(platform::security::MemoryKeychain::create());
    auto owner = KXATarvoManager::create(1, "bench", nullptr);
    auto store = F2NewsStoryStateStore::create(F2KeyValueDatabase::create(1, owner, F2KeyValueDatabaseContextNews));

    auto plainDatabase = Tarvo::Sql::SqliteFactory::create((folder.path / "plain.sqlite").string(), true);
    Tarvo::Sql::Sql plain(plainDatabase);
    // The key covers both columns, so a story has one row per flag. WITHOUT ROWID keeps the rows
    // in the primary key's own tree, and a lookup is a single search.
    plain.execute(
        "CREATE TABLE KeyValue (key TEXT NOT NULL, bucket TEXT NOT NULL, value BLOB, created REAL NOT NULL,"
        " expiry REAL NOT NULL, PRIMARY KEY (key, bucket)) WITHOUT ROWID");
    // Every iteration writes the same keys again; without OR REPLACE the second one would break
    // the primary key.
    auto write = plain.prepare("INSERT OR REPLACE INTO KeyValue VALUES (?, ?, ?, 0, -1)");
    auto read = plain.prepare("SELECT value FROM KeyValue WHERE key = ? AND bucket = ? AND (expiry = -1 OR expiry > ?)");

    std::vector<std::string> suids;
    for (int i = 0; i < kStoryStateBenchStories; ++i) suids.push_back("NEWSBENCH" + std::to_string(i));
    const std::string buckets[] = {F2NewsStoryStateStore::readBucketName(), F2NewsStoryStateStore::bookmarkedBucketName(),
                                   F2NewsStoryStateStore::downloadedBucketName()};
    const platform::Data one{1};

    std::chrono::nanoseconds storeTime{0}, rawTime{0};
    std::int64_t storeTrue = 0, rawFound = 0;
    for (auto _ : state) {
        // One clock reading ends the store's side and starts the raw side, and each side does all
        // its writes before its first read.
        const auto t0 = std::chrono::steady_clock::now();
        for (const auto& suid : suids) {
            store->setRead(suid);
            store->setBookmarked(true, suid);
            store->setDownloaded(true, suid);
        }
        for (const auto& suid : suids) {
            // Each flag that is set adds 1, so a full pass adds 3 per story.
            storeTrue += store->isRead(suid) + store->isBookmarked(suid) + store->isDownloaded(suid);
        }
        const auto t1 = std::chrono::steady_clock::now();
        for (const auto& suid : suids) {
            for (const auto& bucket : buckets) {
                // No transaction is opened here, so SQLite commits each write by itself, like the
                // store's one write per call. Grouping them would change what the ratio compares.
                write.bind(1, Tarvo::Sql::bind(suid)).bind(2, Tarvo::Sql::bind(bucket)).bind(3, Tarvo::Sql::bind(one)).run();
            }
        }
        for (const auto& suid : suids) {
            for (const auto& bucket : buckets) {
                // The rows are written with expiry -1, so they pass the query's first test
                // whatever time is bound here.
                read.bind(1, Tarvo::Sql::bind(suid)).bind(2, Tarvo::Sql::bind(bucket)).bind(3, Tarvo::Sql::bind(1.0));
                if (read.step()) ++rawFound;
                // A statement must be reset after stepping before it can be bound again.
                read.reset();
            }
        }
        const auto t2 = std::chrono::steady_clock::now();
        storeTime += t1 - t0;
        rawTime += t2 - t1;
    }
    const double operations = static_cast<double>(state.iterations()) * kStoryStateBenchStories * 6;
    // Both totals come to 3 per story and iteration when every write is read back. SkipWithError
    // does not return, so the counters and the wipe below still run.
    if (storeTrue != rawFound) state.SkipWithError("the store and the raw table disagree");
    const double storePerSecond = operations / std::chrono::duration<double>(storeTime).count();
    const double rawPerSecond = operations / std::chrono::duration<double>(rawTime).count();
    state.counters["store_ops_per_s"] = storePerSecond;
    state.counters["raw_ops_per_s"] = rawPerSecond;
    state.counters["ratio"] = storePerSecond / rawPerSecond;
    // The 1 is the number the owner and the database were created with; change them together.
    F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(1);
}
BENCHMARK(BM_NewsStoryStateStoreVsRawSqlite)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(1));

}  // namespace
