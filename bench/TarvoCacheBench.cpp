// The response cache under load.
//
// BM_CacheReads: 8 threads (and 1, for scale) read through the cache, 9 reads in 10 answered by
// the memory map and 1 in 10 parsed from the table (its read time stamp written unless the row was
// already read within the same second).
// BM_CacheMemoryHits and BM_CacheTableReads time the two paths apart.
// BM_CacheMemoryHitLimit is the floor of a memory hit in the same run: the key computation and a
// lookup in an unlocked hash map, on one thread; the ratio of the two shows what locking costs.
// BM_CleanCache: cleanCache over a table of 100,000 rows, half of them not read for 8 days (one
// week's clean deletes those), and all of them (the wipe).

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Date.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/foundation/kxcpplib/database/SqliteDatabase.h"
#include "src/foundation/kxcpplib/database/SqliteStatementHandler.h"
#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/Cache.h"
#include "src/transport/appframe/Response.h"
#include "src/transport/appframe/TransportInterface.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace {

class CacheBenchResponse : public Response {
public:
    using Response::Response;
    // Copies the bytes without parsing them, so a table read is timed with the least work a
    // response can add.
    void initWithPayload(const char* data, std::size_t length, const std::string&) override {
        text_.assign(data, length);
    }

private:
    std::string text_;
};

// Must be owned by a shared_ptr before createResponse or getServerRequest is called, since both
// use shared_from_this, which throws std::bad_weak_ptr otherwise.
class CacheBenchRequest : public Request, public std::enable_shared_from_this<CacheBenchRequest> {
public:
    CacheBenchRequest(std::string body, bool memoryCachable) : body_(std::move(body)), memoryCachable_(memoryCachable) {}
    std::shared_ptr<Response> createResponse() const override {
        return std::make_shared<CacheBenchResponse>(shared_from_this());
    }
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string&) const override {
        return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), 6,
                                                                        std::make_shared<ByteBuffer>(body_));
    }
    bool responseObjectMemoryCachable() const override { return memoryCachable_; }
    // The first call for a server type finds nothing remembered, stores the body and returns it;
    // later calls return the stored text. An empty body would be stored again on each call.
    std::string getCachedRequestString(const std::string& serverType) const override {
        std::string remembered = Request::getCachedRequestString(serverType);
        if (remembered.empty()) {
            remembered = body_;
            setCachedRequestString(remembered, serverType);
        }
        return remembered;
    }

private:
    std::string body_;
    bool memoryCachable_;
};

// Keys as the gateway makes them: the application id, "|", the request's remembered identity.
class CacheBenchTransport : public TransportInterface {
public:
    using TransportInterface::getServerRequest;
    // The same text that cacheBenchFill writes into the source column.
    CacheBenchTransport() : TransportInterface("TrSv") {}
    // Sends nothing, so no network time gets into the figures.
    void send(std::shared_ptr<Request>) const override {}
    std::string getSerialisedRequest(std::shared_ptr<const Request> request) const override {
        return request->getCachedRequestString(getServerType());
    }
    std::shared_ptr<const ByteBuffer> getSerialisedRequestBlob(std::shared_ptr<const Request>) const override {
        return nullptr;
    }
    // For the body "6|SECURITY7 US Equity|" the key is "6|6|SECURITY7 US Equity|", the form
    // cacheBenchFill also writes. BM_CacheMemoryHitLimit calls this directly to time the key
    // computation.
    std::string getRequestKey(std::shared_ptr<const Request> request) const override {
        std::string key = "6|";
        key += getSerialisedRequest(request);
        return key;
    }
    std::shared_ptr<const ServerRequest> getServerRequest(std::shared_ptr<const Request>) const override {
        return nullptr;
    }
    void initResponseWithPayload(std::shared_ptr<Response> response, const void* data,
                                 std::size_t length) const override {
        response->initWithPayload(static_cast<const char*>(data), length, getServerType());
    }
    std::string getPersistentServerRequestData(std::shared_ptr<const Request>) const override { return {}; }
    std::shared_ptr<const ServerRequest> getServerRequest(std::shared_ptr<const Request>, std::shared_ptr<const ByteBuffer>,
                                                          const std::string&) const override {
        return nullptr;
    }
};

// The program's databases, in a folder removed when the program ends.
const std::filesystem::path& cacheBenchFolder() {
    // Made on first use, which for the shared fixture is inside its constructor. Statics are
    // destroyed in reverse order of completion, so the fixture lets go of its database before the
    // folder is removed.
    static const bench_support::ScratchFolder folder("kxa-cache-bench");
    return folder.path();
}

SqliteDatabase::Ptr cacheBenchDatabase(const std::string& name) {
    // Worked out once; useBundle has to run before the path of the main bundle is asked for.
    static const std::filesystem::path resources = [] {
        bench_support::useBundle();
        return platform::Bundle::main().path();
    }();
    std::ifstream in(resources / "cacheSchema.sql", std::ios::binary);
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that can't be opened also gives an empty script, so this covers both cases. Without
    // the schema there would be no cache table to measure, hence the abort.
    if (script.empty()) std::abort();
    const auto file = cacheBenchFolder() / name;
    // Both runs of BM_CleanCache use the same file name, so the old file goes first and each run
    // starts with an empty table. Removing a file that isn't there is no error.
    std::filesystem::remove(file);
    auto database = SqliteDatabase::createBypassingDatabaseManager(file.string());
    if (!DatabaseManager::executeQuery(database, name, script)) std::abort();
    return database;
}

constexpr int kCacheBenchKeys = 1000;  // every tenth is read from the table

struct CacheBenchFixture {
    CacheBenchTransport transport;
    std::shared_ptr<Cache> cache;
    std::vector<std::shared_ptr<CacheBenchRequest>> requests;  // index i: memory-cachable unless i % 10 == 0

    CacheBenchFixture() {
        cache = std::make_shared<Cache>(cacheBenchDatabase("reads.sqlite"));
        for (int i = 0; i < kCacheBenchKeys; ++i) {
            // The flag is false for 0, 10, 20 and so on, which makes 100 of the 1,000 keys table
            // reads. The benchmarks below rely on this pattern when they step through the indexes.
            auto request = std::make_shared<CacheBenchRequest>("6|SECURITY" + std::to_string(i) + " US Equity|",
                                                               i % 10 != 0);
            const std::string payload = "0|PR005|6|101.25|PR006|5|99.75|name|" + std::to_string(i) + "|";
            auto response = request->createResponse();
            // The response has to be filled before it is handed to the cache, which receives both
            // the object and the raw bytes.
            transport.initResponseWithPayload(response, payload.data(), payload.size());
            cache->setCacheEntry(request, response, payload.data(), payload.size(), transport);
            requests.push_back(std::move(request));
        }
    }
};

CacheBenchFixture& cacheBenchFixture() {
    // Initialisation of a local static is thread-safe: with 8 threads the first to arrive builds
    // the fixture and the others wait, all before their timed loops.
    static CacheBenchFixture fixture;
    return fixture;
}

void BM_CacheReads(benchmark::State& state) {
    auto& fixture = cacheBenchFixture();
    // Each thread walks the keys from its own place, so threads read different keys at a time.
    std::size_t next = static_cast<std::size_t>(state.thread_index()) * 127;
    std::size_t tableReads = 0;
    for (auto _ : state) {
        // The starts are 127 apart, so threads 0 to 7 begin at indexes ending in 0, 7, 4, 1, 8, 5,
        // 2 and 9. At an equal pace they reach the table keys at different moments.
        const auto& request = fixture.requests[next % kCacheBenchKeys];
        benchmark::DoNotOptimize(fixture.cache->getCacheEntry(request, fixture.transport));
        // Judged by the request's flag, not by where the cache actually found the entry.
        if (!request->responseObjectMemoryCachable()) ++tableReads;
        next += 1;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    // Each thread reports its own share, about 0.1, and the library adds them up; kAvgThreads
    // divides by the thread count, or 8 threads would show about 0.8.
    state.counters["tableShare"] = benchmark::Counter(static_cast<double>(tableReads) /
                                                      static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kAvgThreads);
}
// Wall-clock time is used because a thread waiting for a lock uses little CPU time, and that wait
// is part of what is measured.
BENCHMARK(BM_CacheReads)->Threads(1)->Threads(8)->UseRealTime();

// The two paths of BM_CacheReads apart: memory hits only, and rows parsed from the table only.
void BM_CacheMemoryHits(benchmark::State& state) {
    auto& fixture = cacheBenchFixture();
    std::size_t next = static_cast<std::size_t>(state.thread_index()) * 127 + 1;
    for (auto _ : state) {
        // Steps over the table keys: 9 is followed by 10, which becomes 11. Testing next itself is
        // enough, because 1,000 is a multiple of 10 and the remainder keeps the last digit.
        if (next % 10 == 0) ++next;
        benchmark::DoNotOptimize(fixture.cache->getCacheEntry(fixture.requests[next % kCacheBenchKeys], fixture.transport));
        ++next;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_CacheMemoryHits)->Threads(1)->Threads(8)->UseRealTime();

void BM_CacheTableReads(benchmark::State& state) {
    auto& fixture = cacheBenchFixture();
    // Start and step are both multiples of 10, so each index is a table key: thread 3 starts at
    // 390, and after 990 comes 0. One lap is 100 reads.
    std::size_t next = static_cast<std::size_t>(state.thread_index()) * 130;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.cache->getCacheEntry(fixture.requests[next % kCacheBenchKeys], fixture.transport));
        next += 10;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_CacheTableReads)->Threads(1)->Threads(8)->UseRealTime();

void BM_CacheMemoryHitLimit(benchmark::State& state) {
    auto& fixture = cacheBenchFixture();
    std::unordered_map<std::string, std::shared_ptr<Response>> map;
    for (const auto& request : fixture.requests) {
        // The responses stay empty, since only the lookup counts. Every request's key goes in, so
        // the find below always succeeds and its result can be used without a check.
        map[fixture.transport.getRequestKey(request)] = request->createResponse();
    }
    std::size_t next = 1;
    for (auto _ : state) {
        const auto& request = fixture.requests[next % kCacheBenchKeys];
        auto it = map.find(fixture.transport.getRequestKey(request));
        benchmark::DoNotOptimize(it->second);
        // From 9 the step is 2, to 11; starting at 1, it never lands on a multiple of 10.
        next += (next % 10 == 9) ? 2 : 1;  // memory keys only
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_CacheMemoryHitLimit);

void cacheBenchFill(SqliteDatabase& database, int rows, long long now) {
    // One transaction around all the rows, as a commit for each insert would make the filling very
    // slow.
    sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr);
    // REPLACE, because a clean of one week leaves the odd rows behind and the next iteration
    // writes the same keys again.
    SqliteStatementHandler insert(database,
                                  "REPLACE INTO cache (request, response, readTimeStamp, updateTimeStamp, version, "
                                  "source) values (?, ?, ?, ?, 0, 'TrSv')");
    const std::string payload(200, 'p');
    for (int i = 0; i < rows; ++i) {
        const std::string key = "6|6|SECURITY" + std::to_string(i) + " US Equity|";
        // Even rows were last read 8 days ago (691,200 seconds), past the one-week limit of
        // 604,800; odd rows 1 day ago, well inside it.
        const long long readAt = i % 2 == 0 ? now - 8 * 86400 : now - 86400;
        // The key dies at the end of each turn, so SQLite is told to take its own copy. The
        // payload outlives all the steps unchanged and is bound without one.
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 2, payload.data(), static_cast<int>(payload.size()), SQLITE_STATIC);
        sqlite3_bind_int64(insert, 3, readAt);
        sqlite3_bind_int64(insert, 4, readAt);
        sqlite3_step(insert);
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(insert);
    }
    sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
}

int cacheBenchRowCount(SqliteDatabase& database) {
    SqliteStatementHandler count(database, "SELECT count(*) FROM cache");
    sqlite3_step(count);
    return sqlite3_column_int(count, 0);
}

void BM_CleanCache(benchmark::State& state) {
    const int seconds = static_cast<int>(state.range(0));
    const int kRows = bench_support::scaled(100000, 1000);
    auto database = cacheBenchDatabase("clean.sqlite");
    Cache cache(database);
    // Taken once for the whole run. The rows lie a day or more from the one-week limit, so the
    // seconds that pass while filling don't change which ones are deleted.
    const long long now = static_cast<long long>(platform::Date::now().secondsSince1970);
    int deleted = 0;
    for (auto _ : state) {
        // Filling before the clean and counting after it are kept out of the time.
        state.PauseTiming();
        cacheBenchFill(*database, kRows, now);
        state.ResumeTiming();
        cache.cleanCache(seconds);
        state.PauseTiming();
        // Holds because each fill brings the table back to kRows rows. The counter shows the last
        // iteration: half the rows for 604800, all of them for 0.
        deleted = kRows - cacheBenchRowCount(*database);
        state.ResumeTiming();
    }
    state.counters["rows"] = kRows;
    state.counters["deleted"] = deleted;
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}
// The iteration count is fixed because the library would otherwise choose it from the timed part
// alone, and each iteration also costs an untimed fill of up to 100,000 rows.
BENCHMARK(BM_CleanCache)->Arg(604800)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(5));

}  // namespace
