// Service requests answered from the data requester's offline cache against a plain SQLite lookup
// of the same keys, in the same run. Each iteration answers kRequesterBenchRequests cached
// requests through `F2DataRequester::execute` (offline only: a fresh requester per round, so each
// key is delivered once, read from the encrypted key-value database and parsed as JSON), then
// looks the same keys up in an unencrypted SQLite file with one prepared statement. Counters:
// "requests_per_s", "plain_lookups_per_s" and "ratio" (requests over plain lookups; the rest is
// the page cipher, the JSON reading and the requester's bookkeeping).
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
#include "src/datacore/TarvoSql/Transaction.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/dataservices/Request/F2ServiceRequest.h"

namespace {

const int kRequesterBenchRequests = bench_support::scaled(10000, 200);
constexpr std::int32_t kRequesterBenchAppId = 4910;

// A scratch directory for one run. The benchmark declares it before its databases, so by reverse
// destruction it is removed after the locals that keep files in it are gone.
struct RequesterBenchFolder {
    std::filesystem::path path;
    RequesterBenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "requester-bench-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, hence the writable string and its data(). With
        // no directory there is nowhere to put the databases, so the run ends here.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~RequesterBenchFolder() {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing, which
        // in a destructor would end the process.
        std::filesystem::remove_all(path, ec);
    }
};

// Builds a reply that differs per index. For i = 100 the security is "SEC100 US", last is 100 +
// 100 % 97 = 103 followed by ".25", so 103.25, and volume is 100000.
std::string requesterBenchReply(int i) {
    return R"({"snapshot":{"security":"SEC)" + std::to_string(i) + R"( US","last":)" + std::to_string(100 + i % 97) +
           R"(.25,"change":-0.5,"volume":)" + std::to_string(1000 * i) + R"(,"served":1}})";
}

void BM_DataServicesRequesterOfflineCache(benchmark::State& state) {
    RequesterBenchFolder folder;
    // Both process-wide settings come before the owner and the database are created, so that these
    // start out with the scratch home and the in-memory keychain.
    platform::DeviceHome::use(folder.path / "home");
    platform::security::Keychain::setShared(platform::security::MemoryKeychain::create());
    auto owner = KXATarvoManager::create(1, "bench", nullptr);
    auto database = F2KeyValueDatabase::create(1, owner, F2KeyValueDatabaseContextOfflineDataDefault);

    std::vector<F2DataRequester::Request> requests;
    std::vector<std::string> keys;
    auto plainDatabase = Tarvo::Sql::SqliteFactory::create((folder.path / "plain.sqlite").string(), true);
    Tarvo::Sql::Sql plain(plainDatabase);
    // WITHOUT ROWID keeps the rows in the primary key's own B-tree, so a lookup by key and bucket
    // is a single descent with no second step through a rowid.
    plain.execute(
        "CREATE TABLE KeyValue (key TEXT NOT NULL, bucket TEXT NOT NULL, value BLOB, created REAL NOT NULL,"
        " expiry REAL NOT NULL, PRIMARY KEY (key, bucket)) WITHOUT ROWID");
    const std::string bucket = F2DataRequester::offlineBucket(kRequesterBenchAppId);
    {
        // One transaction for all inserts, as SQLite would otherwise commit each row by itself.
        // The block also ends the insert statement before the lookups are prepared.
        Tarvo::Sql::Transaction transaction(plain);
        auto insert = plain.prepare("INSERT INTO KeyValue VALUES (?, ?, ?, 0, -1)");
        for (int i = 0; i < kRequesterBenchRequests; ++i) {
            auto request = F2ServiceRequest::create(kRequesterBenchAppId);
            // The security makes each request's key its own. Two equal keys would break the plain
            // table's primary key.
            request->setRequestDictionary(platform::Value::dictionary(
                {{"snapshot", platform::Value::dictionary({{"security", "SEC" + std::to_string(i) + " US"}})}}));
            request->setCanGetLiveResponse(false);
            const std::string reply = requesterBenchReply(i);
            const platform::Data bytes(reply.begin(), reply.end());
            // The same bytes go into both stores under the same key and bucket, so the two sides
            // look up equal data.
            database->storeData(bytes, request->requestKey(), bucket);
            insert.bind(1, Tarvo::Sql::bind(request->requestKey())).bind(2, Tarvo::Sql::bind(bucket));
            insert.bind(3, Tarvo::Sql::bind(bytes)).run();
            insert.reset();
            // The key is read before the next line moves the request away. Both vectors keep the
            // order of i, so both sides ask in the same order.
            keys.push_back(request->requestKey());
            requests.push_back(std::move(request));
        }
        transaction.commit();
    }
    // The rows were stored with expiry -1, so the first half of the expiry test accepts them and
    // the time bound to the third parameter excludes none.
    auto lookup = plain.prepare("SELECT value FROM KeyValue WHERE key = ? AND bucket = ? AND (expiry = -1 OR expiry > ?)");

    std::chrono::nanoseconds requesterTime{0}, plainTime{0};
    std::int64_t answered = 0, found = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // Creating the requester counts towards its side. It is released at the end of the loop
        // body, after t2, so its release is in neither figure.
        auto requester = F2DataRequester::create(nullptr, owner);
        for (const auto& request : requests) {
            requester->execute(
                request, [&answered](const F2DataRequester::Request&, const platform::Value&, platform::Date, bool) {
                    // The error callback below is empty, so a failed request shows only as a count
                    // that falls short in the check after the loop.
                    ++answered;
                },
                F2DataRequester::ErrorCallback());
        }
        const auto t1 = std::chrono::steady_clock::now();
        for (const auto& key : keys) {
            lookup.bind(1, Tarvo::Sql::bind(key)).bind(2, Tarvo::Sql::bind(bucket)).bind(3, Tarvo::Sql::bind(1.0));
            if (lookup.step()) {
                benchmark::DoNotOptimize(lookup.blob(0));
                ++found;
            }
            // SQLite refuses new bindings on a statement that has been stepped and not reset, so
            // this precedes the next key, found or not.
            lookup.reset();
        }
        const auto t2 = std::chrono::steady_clock::now();
        requesterTime += t1 - t0;
        plainTime += t2 - t1;
    }
    const double total = static_cast<double>(state.iterations()) * kRequesterBenchRequests;
    // Three iterations of 10,000 requests must give 30,000 on both counts. A miss would make its
    // side look faster than it is.
    if (answered != static_cast<std::int64_t>(total) || found != static_cast<std::int64_t>(total))
        state.SkipWithError("a cached request was not answered");
    const double requestsPerSecond = total / std::chrono::duration<double>(requesterTime).count();
    const double plainPerSecond = total / std::chrono::duration<double>(plainTime).count();
    state.counters["requests_per_s"] = requestsPerSecond;
    state.counters["plain_lookups_per_s"] = plainPerSecond;
    // Equal to plain time over requester time: 10,000 requests in 2 s against 0.5 s give 5,000 /
    // 20,000 = 0.25, and higher is better for the requester.
    state.counters["ratio"] = requestsPerSecond / plainPerSecond;
    state.SetItemsProcessed(static_cast<std::int64_t>(total));
    // The database is shut down before its owner's databases are wiped, and both happen while the
    // scratch folder still exists.
    database->shutdown();
    F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(1);
}
BENCHMARK(BM_DataServicesRequesterOfflineCache)->Unit(benchmark::kMillisecond);

}  // namespace
