// Inserts into an encrypted database (raw 32-byte key, as the key store hands them out) against
// the same inserts into a plain one, in the same run: the difference is the page cipher's cost.
// Each iteration inserts a batch of rows through one prepared statement in one transaction into
// both files, alternately, and BM_DataCoreEncryptedVsPlain reports encrypted inserts per second
// over plain inserts per second as the counter "ratio" (goal: at least 0.85). The argument picks
// the durability: 1 commits with SQLite's default full sync, 0 without syncs, which leaves the
// processor's share alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "src/datacore/TarvoSql/Sql.h"
#include "src/datacore/TarvoSql/SqliteFactory.h"
#include "src/datacore/TarvoSql/SqliteSeeFactory.h"
#include "src/datacore/TarvoSql/Transaction.h"

namespace {

constexpr int kDataCoreBenchRowsPerBatch = 1000;

struct DataCoreBenchFolder {
    std::filesystem::path path;
    DataCoreBenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "datacore-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~DataCoreBenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

struct DataCoreBenchTable {
    Tarvo::Sql::Sql sql;
    Tarvo::Sql::Statement insert;
    int row = 0;

    DataCoreBenchTable(std::shared_ptr<Tarvo::Sql::Database> database, bool durable)
        : sql(std::move(database)), insert(prepare(sql, durable)) {}

    static Tarvo::Sql::Statement prepare(Tarvo::Sql::Sql& sql, bool durable) {
        sql.execute(
            "CREATE TABLE events (eventID INTEGER PRIMARY KEY, timeStamp INTEGER NOT NULL, "
            "metricName TEXT NOT NULL, hash TEXT NOT NULL, metaData TEXT)");
        if (!durable) sql.execute("PRAGMA synchronous = OFF");
        return sql.prepare("INSERT INTO events (timeStamp, metricName, hash, metaData) VALUES (?, ?, ?, ?)");
    }

    void insertBatch() {
        Tarvo::Sql::Transaction transaction(sql);
        for (int i = 0; i < kDataCoreBenchRowsPerBatch; ++i, ++row) {
            insert.bind(1, Tarvo::Sql::bind(1700000000 + row))
                .bind(2, Tarvo::Sql::bind("quote.screen.open"))
                .bind(3, Tarvo::Sql::bind("9f2c" + std::to_string(row * 7919)))
                .bind(4, Tarvo::Sql::bind(R"({"symbol":"ABC","source":"watchlist","row":)" + std::to_string(row) + "}"));
            insert.run();
            insert.reset();
        }
        transaction.commit();
    }
};

void BM_DataCoreEncryptedVsPlain(benchmark::State& state) {
    const bool durable = state.range(0) != 0;
    DataCoreBenchFolder folder;
    const std::string key(32, '\x5a');
    DataCoreBenchTable plain(Tarvo::Sql::SqliteFactory::create((folder.path / "plain.sqlite").string(), true), durable);
    DataCoreBenchTable encrypted(
        Tarvo::Sql::SqliteSeeFactory::create((folder.path / "encrypted.sqlite").string(), key, true), durable);

    std::chrono::nanoseconds plainTime{0}, encryptedTime{0};
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        plain.insertBatch();
        const auto t1 = std::chrono::steady_clock::now();
        encrypted.insertBatch();
        const auto t2 = std::chrono::steady_clock::now();
        plainTime += t1 - t0;
        encryptedTime += t2 - t1;
    }
    const double rows = static_cast<double>(state.iterations()) * kDataCoreBenchRowsPerBatch;
    const double plainPerSecond = rows / std::chrono::duration<double>(plainTime).count();
    const double encryptedPerSecond = rows / std::chrono::duration<double>(encryptedTime).count();
    state.counters["plain_inserts_per_s"] = plainPerSecond;
    state.counters["encrypted_inserts_per_s"] = encryptedPerSecond;
    state.counters["ratio"] = encryptedPerSecond / plainPerSecond;
}
BENCHMARK(BM_DataCoreEncryptedVsPlain)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
