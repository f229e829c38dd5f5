#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "src/datacore/TarvoSql/Sql.h"
#include "src/diagnostics/metrics/MetricEvent.h"

namespace F2Metric {

enum MetricSendStatus : std::int32_t { Unsent = 0, InFlight = 1, Sent = 2 };

// Every recorded metric event in one encrypted SQLite file until the metrics service has it.
// Sent rows go at the next maintenance (opening, and after every 500 stored events); the table is
// cut back to the newest 45000 rows when it passes 50000. Every value is bound; the key comes from
// the user's key store. A file that does not open is moved aside (kept, named with the date, until
// the next wipe) and a new one started. Thread-safe: every operation holds the database's lock.
class MetricDatabase {
public:
    static constexpr std::int64_t kMaxRecords = 50000;
    static constexpr std::int64_t kKeepRecords = 45000;
    static constexpr int kMaintenanceInterval = 500;

    // `name` is the file name in the per-user data folder; `key` the raw key from the key store.
    MetricDatabase(const std::string& name, const std::string& key);
    ~MetricDatabase();
    MetricDatabase(const MetricDatabase&) = delete;
    MetricDatabase& operator=(const MetricDatabase&) = delete;

    static void wipeDatabase(const std::string& name);
    void kxaDisconnectAndWipeDatabase();
    void deleteAllData();

    void addEvents(const std::vector<std::shared_ptr<MetricEvent>>& events);
    void markEventIDsAsUnsend(const std::vector<std::uint64_t>& ids);
    void markEventIDsAsInFlight(const std::vector<std::uint64_t>& ids);
    void markEventIDsAsSent(const std::vector<std::uint64_t>& ids);
    void groupEvents(std::list<std::shared_ptr<MetricEventGroup>>& groups, std::int32_t sendStatus, int limit);
    void getEvents(std::vector<MetricUsageEvent>& events, MetricType type, std::int32_t sendStatus, int limit);

    void runMaintenance();
    void removeExcess();
    void removeStaleIfNeeded();

    const std::string& path() const { return path_; }
    // Rows by status (tests).
    std::int64_t countWithStatus(std::int32_t sendStatus);

private:
    void open(const std::string& key);
    void markEventIDs(const std::vector<std::uint64_t>& ids, std::int32_t status);

    std::string path_;
    std::recursive_mutex databaseMutex_;  // guards the session and eventsSinceMaintenance_
    Tarvo::Sql::Sql sql_;
    std::int32_t eventsSinceMaintenance_ = 0;
};

}  // namespace F2Metric
