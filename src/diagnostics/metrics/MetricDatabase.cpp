/*
 * Stores metric events in an SQLite table and tracks their delivery through a status column.
 * Events enter with status 0, are read back by status either grouped by hash or one by one, and
 * change status through the mark calls. Maintenance runs at opening and after a set number of
 * added events: it puts status 1 back to 0, deletes status 2 and trims the oldest rows when there
 * are too many. One mutex guards the connection, and after a wipe has disconnected it, adding,
 * marking and fetching events quietly do nothing.
 */
#include "src/diagnostics/metrics/MetricDatabase.h"

#include <ctime>
#include <filesystem>

#include "src/datacore/TarvoSql/Database.h"
#include "src/datacore/TarvoSql/SqliteSeeFactory.h"
#include "src/datacore/TarvoSql/Transaction.h"
#include "src/datacore/TarvoUtil/FileSystem.h"
#include "src/datacore/TarvoUtil/Paths.h"
#include "src/foundation/logging/KXConsole.h"

namespace F2Metric {

namespace {

using Tarvo::Sql::bind;
using Tarvo::Sql::EndMarker;
using Tarvo::Sql::NextMarker;

// As an INTEGER PRIMARY KEY, eventID is SQLite's row id, so inserting NULL makes SQLite choose the
// number. The trimming below takes a lower id to mean an older event.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS events (eventID INTEGER PRIMARY KEY, timeStamp INTEGER NOT NULL, type INTEGER NOT "
    "NULL, metricName TEXT NOT NULL, sendStatus INTEGER NOT NULL, payloadSize INTEGER NOT NULL, hash TEXT NOT "
    "NULL, metaData TEXT)";

std::string dateSuffix() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    // UTC, so the name does not depend on the device's time zone.
    gmtime_r(&now, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &parts);
    return buffer;
}

constexpr const char* kSetAsideMark = ".unreadable-";

// The database file, its journals and every copy set aside because it did not open: a wipe
// leaves nothing of the user's metrics behind.
void removeDatabaseFiles(const std::string& path) {
    // The error-code overloads do not throw when a file is missing or cannot be removed, so one
    // failure does not stop the rest of the wipe.
    std::error_code ec;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
    const std::filesystem::path file(path);
    const std::string setAside = file.filename().string() + kSetAsideMark;
    // The matches are collected first and removed after the loop, because whether a directory
    // iterator notices removals made during the walk is unspecified.
    std::vector<std::filesystem::path> found;
    std::filesystem::directory_iterator entries(file.parent_path(), ec);
    for (const auto end = std::filesystem::directory_iterator(); !ec && entries != end; entries.increment(ec)) {
        // rfind with position 0 is a starts-with test, so a copy matches whatever its time suffix.
        if (entries->path().filename().string().rfind(setAside, 0) == 0) found.push_back(entries->path());
    }
    for (const auto& aside : found) std::filesystem::remove(aside, ec);
}

}  // namespace

MetricDatabase::MetricDatabase(const std::string& name, const std::string& key) : path_(Tarvo::Paths::databasePath(name)) {
    // Any standard exception from opening leads to the fallback, including one from creating the
    // table or from maintenance.
    try {
        open(key);
    } catch (const std::exception& e) {
        // The table only holds undelivered usage data: keep the unreadable file for inspection,
        // under another name, and start a new one rather than failing the login.
        sql_.disconnect();
        // The time suffix keeps copies set aside at different times from replacing one another.
        const std::string aside = path_ + kSetAsideMark + dateSuffix();
        std::error_code ec;
        std::filesystem::rename(path_, aside, ec);
        KXLOG_ERROR(KXConsoleCategory::METRICS, "MetricDatabase: could not open the database (%s); moved it to %s",
                    e.what(), aside.c_str());
        // A second failure is not caught and leaves the constructor as an exception.
        open(key);
    }
}

void MetricDatabase::open(const std::string& key) {
    sql_.connect(Tarvo::Sql::SqliteSeeFactory::create(path_, key, false));
    Tarvo::FileSystem::markAsNoBackup(path_);
    // "IF NOT EXISTS": an existing file keeps its table and rows.
    sql_.execute(kCreateTable);
    // Also recovers from an earlier run: rows it left marked as in flight become unsent again
    // before anything is fetched.
    runMaintenance();
    eventsSinceMaintenance_ = 0;
}

MetricDatabase::~MetricDatabase() {
    std::lock_guard guard(databaseMutex_);
    sql_.disconnect();
}

void MetricDatabase::wipeDatabase(const std::string& name) { removeDatabaseFiles(Tarvo::Paths::databasePath(name)); }

void MetricDatabase::kxaDisconnectAndWipeDatabase() {
    std::lock_guard guard(databaseMutex_);
    // The connection is closed before its files are removed, so SQLite does not go on writing to
    // deleted files.
    sql_.disconnect();
    removeDatabaseFiles(path_);
}

void MetricDatabase::deleteAllData() {
    std::lock_guard guard(databaseMutex_);
    if (!sql_.connected()) return;
    Tarvo::Sql::Transaction transaction(sql_);
    sql_ << "DELETE FROM events" << EndMarker;
    transaction.commit();
}

void MetricDatabase::addEvents(const std::vector<std::shared_ptr<MetricEvent>>& events) {
    if (events.empty()) return;
    std::lock_guard guard(databaseMutex_);
    if (!sql_.connected()) return;
    {
        Tarvo::Sql::Transaction transaction(sql_);
        for (const auto& event : events) {
            std::string meta;
            // Null metadata, or metadata that serializes to an empty text, leaves the column out
            // of the INSERT, so it becomes NULL.
            const bool withMeta = !event->metaData().isNull() && !(meta = compactJson(event->metaData())).empty();
            // The id is given as NULL and the table has no other unique column, so OR REPLACE
            // finds no row to replace and every event is added as a new one.
            sql_ << "INSERT OR REPLACE INTO events (eventID, timeStamp, type, metricName, sendStatus, payloadSize, hash";
            if (withMeta) sql_ << ", metaData";
            sql_ << ") VALUES ( NULL, " << static_cast<long long>(event->timeStamp) << ", "
                 << static_cast<int>(event->type) << ", " << bind(event->metricName()) << ", " << 0 << ", "
                 << event->payloadSize() << ", " << bind(event->hash());
            if (withMeta) sql_ << ", " << bind(meta);
            sql_ << ");" << EndMarker;
        }
        transaction.commit();
    }
    // Counts events, not batches. This comes after the inner block so that the transaction object
    // is gone before maintenance opens its own, as SQLite does not nest BEGIN.
    eventsSinceMaintenance_ += static_cast<std::int32_t>(events.size());
    // True as soon as the count reaches kMaintenanceInterval; a large batch may pass it in one
    // step and still triggers one run.
    if (eventsSinceMaintenance_ > kMaintenanceInterval - 1) {
        runMaintenance();
        eventsSinceMaintenance_ = 0;
    }
}

void MetricDatabase::markEventIDs(const std::vector<std::uint64_t>& ids, std::int32_t status) {
    if (ids.empty()) return;
    std::lock_guard guard(databaseMutex_);
    if (!sql_.connected()) return;
    Tarvo::Sql::Transaction transaction(sql_);
    // Ids 4 and 7 give "IN (4, 7)". An id whose row has been deleted meanwhile matches nothing and
    // is no error.
    sql_ << "UPDATE events SET sendStatus = " << status << " WHERE eventID IN (";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) sql_ << ", ";
        sql_ << static_cast<unsigned long long>(ids[i]);
    }
    sql_ << ");" << EndMarker;
    transaction.commit();
}

void MetricDatabase::markEventIDsAsUnsend(const std::vector<std::uint64_t>& ids) { markEventIDs(ids, Unsent); }
void MetricDatabase::markEventIDsAsInFlight(const std::vector<std::uint64_t>& ids) { markEventIDs(ids, InFlight); }
void MetricDatabase::markEventIDsAsSent(const std::vector<std::uint64_t>& ids) { markEventIDs(ids, Sent); }

// Works in two passes: one row per distinct hash, most frequent first, then the ids and times of
// each group, oldest first. The limit counts events across the groups: with a limit of 5 and
// groups of 3 and 4 events, the first gets its 3, the second gets 2, and any later groups are
// dropped.
void MetricDatabase::groupEvents(std::list<std::shared_ptr<MetricEventGroup>>& groups, std::int32_t sendStatus,
                                 int limit) {
    groups.clear();
    std::lock_guard guard(databaseMutex_);
    if (!sql_.connected()) return;
    std::vector<long long> counts;
    // Name, type and metadata are not part of the GROUP BY, so SQLite takes them from some row of
    // the group. That relies on events with the same hash agreeing in them, as does the second
    // query, which filters by hash and status but not by type.
    sql_ << "SELECT hash, metricName, type, metaData, COUNT(*) AS c FROM events WHERE sendStatus = " << sendStatus
         << " AND (type = 1 OR type = 0 OR type = 2) GROUP BY hash ORDER BY c DESC" << EndMarker;
    while (sql_) {
        auto group = std::make_shared<MetricEventGroup>();
        int type = 0;
        long long count = 0;
        sql_ >> group->hash >> group->metricName >> type >> group->metaData >> count >> NextMarker;
        group->type = type;
        // The count can be far above the limit, so the smaller of the two is reserved.
        group->times.reserve(static_cast<std::size_t>(std::min<long long>(count, limit)));
        groups.push_back(std::move(group));
    }
    int total = 0;
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        sql_ << "SELECT eventID, timeStamp FROM events WHERE hash = " << bind((*it)->hash)
             << " AND sendStatus = " << sendStatus << " ORDER BY timeStamp" << EndMarker;
        while (sql_) {
            long long id = 0;
            long long time = 0;
            sql_ >> id >> time >> NextMarker;
            (*it)->times.emplace_back(static_cast<std::uint64_t>(id), static_cast<std::int64_t>(time));
            if (++total >= limit) {
                // Later groups have no ids yet, so they are removed and not handed out empty.
                groups.erase(std::next(it), groups.end());
                return;
            }
        }
    }
}

void MetricDatabase::getEvents(std::vector<MetricUsageEvent>& events, MetricType type, std::int32_t sendStatus,
                               int limit) {
    events.clear();
    std::lock_guard guard(databaseMutex_);
    if (!sql_.connected()) return;
    // Unlike groupEvents, this returns single events, lowest id first, and the limit is applied by
    // SQLite.
    sql_ << "SELECT eventID, metricName, metaData, timeStamp FROM events WHERE sendStatus = " << sendStatus
         << " AND type = " << static_cast<int>(type) << " ORDER BY eventID ASC LIMIT " << limit << EndMarker;
    while (sql_) {
        long long id = 0;
        long long time = 0;
        std::string name;
        std::string meta;
        // The reading order has to follow the SELECT's column order, with the metadata ahead of
        // the time.
        sql_ >> id >> name >> meta >> time >> NextMarker;
        MetricUsageEvent event;
        event.eventID = static_cast<std::uint64_t>(id);
        event.setMetricName(name);
        if (!meta.empty()) event.setMetaDataFromJSONString(meta);
        event.timeStamp = time;
        event.setCachesDirty();
        events.push_back(std::move(event));
    }
    KXLOG_INFO(KXConsoleCategory::METRICS, "Fetched %d events", static_cast<int>(events.size()));
}

void MetricDatabase::runMaintenance() {
    // The mutex has to be recursive: it is held here while removeExcess and removeStaleIfNeeded
    // lock it again.
    std::lock_guard guard(databaseMutex_);
    {
        Tarvo::Sql::Transaction transaction(sql_);
        // Rows without a hash could not be grouped sensibly; ifnull makes NULL and the empty text
        // match the same test.
        sql_ << "DELETE FROM events WHERE ifnull(hash, '') = ''" << EndMarker;
        transaction.commit();
    }
    {
        Tarvo::Sql::Transaction transaction(sql_);
        // A row left at status 1 would be passed over by a fetch for status 0, so it is made
        // available again.
        sql_ << "UPDATE events SET sendStatus = 0 WHERE sendStatus = 1" << EndMarker;
        transaction.commit();
    }
    // Runs before the stale check so that rows already delivered do not count towards the record
    // limit.
    removeExcess();
    removeStaleIfNeeded();
}

// Deletes by status alone, however few rows the table holds.
void MetricDatabase::removeExcess() {
    std::lock_guard guard(databaseMutex_);
    Tarvo::Sql::Transaction transaction(sql_);
    sql_ << "DELETE FROM events WHERE sendStatus = 2" << EndMarker;
    transaction.commit();
}

void MetricDatabase::removeStaleIfNeeded() {
    std::lock_guard guard(databaseMutex_);
    sql_ << "SELECT COUNT(eventID) as numrecs FROM events" << EndMarker;
    if (!sql_) {
        KXLOG_WARN(KXConsoleCategory::METRICS, "Can't query the number of records");
        return;
    }
    long long count = 0;
    sql_ >> count;
    KXLOG_INFO(KXConsoleCategory::METRICS, "Total records: %ld", static_cast<long>(count));
    // Trimming starts above kMaxRecords but cuts down to kKeepRecords, so a gap between the two
    // keeps it from running again after every few events.
    if (count <= kMaxRecords) {
        KXLOG_INFO(KXConsoleCategory::METRICS, "No stale records");
        return;
    }
    KXLOG_WARN(KXConsoleCategory::METRICS, "Too many records %ld, will remove %ld", static_cast<long>(count),
               static_cast<long>(count - kKeepRecords));
    // In SQLite the first LIMIT number is the offset. If the limits were 100 and 60, then 101 rows
    // give an offset of 41, which picks the 42nd oldest id; the 41 rows below it go and 60 stay.
    sql_ << "SELECT eventID FROM events ORDER BY eventID ASC LIMIT " << static_cast<long long>(count - kKeepRecords)
         << ", 1" << EndMarker;
    if (!sql_) {
        KXLOG_WARN(KXConsoleCategory::METRICS, "Can't find eventID to use as a point of reference for cleanup");
        return;
    }
    long long reference = 0;
    sql_ >> reference;
    KXLOG_INFO(KXConsoleCategory::METRICS, "Will remove all events up to eventID %ld", static_cast<long>(reference));
    Tarvo::Sql::Transaction transaction(sql_);
    // The reference row itself is kept. Status plays no part, so undelivered events are lost too
    // if they are among the oldest.
    sql_ << "DELETE FROM events WHERE eventID < " << reference << EndMarker;
    transaction.commit();
}

std::int64_t MetricDatabase::countWithStatus(std::int32_t sendStatus) {
    std::lock_guard guard(databaseMutex_);
    sql_ << "SELECT COUNT(*) FROM events WHERE sendStatus = " << sendStatus << EndMarker;
    // Stays 0 when the query yields no row.
    long long count = 0;
    if (sql_) sql_ >> count;
    return count;
}

}  // namespace F2Metric
