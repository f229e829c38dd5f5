/*
 * Keeps fetched chart bars and trading days in one SQLite database per user and hands out the
 * contexts that read them. Besides the bars it records which time ranges were fetched and when, so
 * `read` can tell a range without bars from one never asked for. `store` keeps bars, days and
 * ranges in step within one transaction. Names of securities are turned into row ids by
 * `registerSecurity`, and the other queries use those ids.
 */
#include "src/dataservices/TarvoTick/Manager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "src/datacore/TarvoKey/Store.h"
#include "src/datacore/TarvoSql/Database.h"
#include "src/datacore/TarvoSql/Sql.h"
#include "src/datacore/TarvoSql/SqliteSeeFactory.h"
#include "src/datacore/TarvoSql/Statement.h"
#include "src/datacore/TarvoSql/Transaction.h"
#include "src/datacore/TarvoUtil/Paths.h"
#include "src/dataservices/TarvoTick/Context.h"
#include "src/foundation/kxcpplib/KXException.h"

namespace Tarvo::Tick {

namespace {

// Safe to run at each opening, as existing tables are left alone. A series is a security, period
// and outOfSession flag; the primary key allows one bar per time in it and, without a rowid, keeps
// its bars in time order. Days belong to the security alone and are shared by its periods.
// Coverage has no key because ranges of one series may overlap.
constexpr Sql::Fragment kTickManagerSchema =
    "CREATE TABLE IF NOT EXISTS Security (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);"
    "CREATE TABLE IF NOT EXISTS Tick (security INTEGER NOT NULL, period INTEGER NOT NULL,"
    " outOfSession INTEGER NOT NULL, time INTEGER NOT NULL, date TEXT NOT NULL, open REAL NOT NULL,"
    " high REAL NOT NULL, low REAL NOT NULL, close REAL NOT NULL, volume INTEGER NOT NULL,"
    " PRIMARY KEY (security, period, outOfSession, time)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS Session (security INTEGER NOT NULL, date TEXT NOT NULL,"
    " dayStart INTEGER NOT NULL, dayEnd INTEGER NOT NULL, sessionStart INTEGER NOT NULL,"
    " sessionEnd INTEGER NOT NULL, PRIMARY KEY (security, date)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS Coverage (security INTEGER NOT NULL, period INTEGER NOT NULL,"
    " outOfSession INTEGER NOT NULL, fromTime INTEGER NOT NULL, toTime INTEGER NOT NULL,"
    " fetchedAt INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS CoverageSeries ON Coverage (security, period, outOfSession);";

// `wipeAllFiles` recognises the files by this prefix and ".sqlite", so the two have to change
// together.
std::string tickManagerFileName(std::int64_t ownerUuid) {
    return std::string(Manager::kFilePrefix) + std::to_string(ownerUuid) + ".sqlite";
}

}  // namespace

// A null key store raises KXException. The key is fetched before the database is opened, and the
// tables exist before a Manager can be used.
std::shared_ptr<Manager> Manager::create(std::int64_t ownerUuid, std::shared_ptr<Sender> sender,
                                         std::shared_ptr<Key::Store> keyStore) {
    if (!keyStore) throw KXException("Argument is null: keyStore");
    const std::string key = keyStore->key(kKeyName);
    const std::string path = Paths::cachePath(tickManagerFileName(ownerUuid));
    // Everything in the cache can be fetched again.
    std::shared_ptr<Sql::Database> database = Sql::SqliteSeeFactory::createOrReplace(path, key, false);
    Sql::Sql(database).execute(kTickManagerSchema);
    return std::make_shared<Manager>(Passkey(), ownerUuid, std::move(sender), std::move(database));
}

Manager::Manager(const Passkey&, std::int64_t ownerUuid, std::shared_ptr<Sender> sender,
                 std::shared_ptr<Sql::Database> database)
    : ownerUuid_(ownerUuid), sender_(std::move(sender)), database_(std::move(database)) {}

Manager::~Manager() = default;

std::string Manager::path() const { return database_->path(); }

// The list holds contexts weakly, so the caller decides how long one lives. Expired entries are
// cleared at each call, which keeps the list from growing with contexts long gone. The security is
// registered before `contextsMutex_` is taken, so the database is not used under that mutex.
std::shared_ptr<Context> Manager::createContext(const std::string& security, Period period) {
    const std::int64_t securityId = registerSecurity(security);
    auto context = Context::create(weak_from_this(), security, securityId, period);
    std::lock_guard guard(contextsMutex_);
    std::erase_if(contexts_, [](const std::weak_ptr<Context>& weak) { return weak.expired(); });
    contexts_.push_back(context);
    return context;
}

// The insert does nothing for a known name, so a security keeps its id, and the select finds the
// id in both cases. The lock spans the two statements. The result is 0 when no id could be read.
std::int64_t Manager::registerSecurity(const std::string& security) {
    const auto lock = database_->lock();
    Sql::Sql sql(database_);
    sql << "INSERT OR IGNORE INTO Security (name) VALUES (" << Sql::bind(security) << ")" << Sql::EndMarker;
    sql << "SELECT id FROM Security WHERE name = " << Sql::bind(security) << Sql::EndMarker;
    long long id = 0;
    if (sql) sql >> id;
    return id;
}

// One lock spans the three queries, so bars, days and coverage describe the same state. Bars are
// returned even when `covered` is false; the context shows such partial data while it asks the
// server.
Manager::CacheRead Manager::read(std::int64_t securityId, Period period, bool outOfSession, std::int64_t from,
                                 std::int64_t to) const {
    CacheRead result;
    const auto lock = database_->lock();
    Sql::Sql sql(database_);
    auto ticks = sql.prepare(
        "SELECT time, date, open, high, low, close, volume FROM Tick WHERE security = ? AND period = ?"
        " AND outOfSession = ? AND time >= ? AND time <= ? ORDER BY time");
    ticks.bind(1, Sql::bind(securityId)).bind(2, Sql::bind(static_cast<int>(period)));
    ticks.bind(3, Sql::bind(outOfSession ? 1 : 0)).bind(4, Sql::bind(from)).bind(5, Sql::bind(to));
    while (ticks.step()) {
        Tick tick;
        tick.time = static_cast<std::int64_t>(ticks.integer(0));
        tick.period = period;
        tick.date = ticks.text(1);
        tick.open = ticks.real(2);
        tick.high = ticks.real(3);
        tick.low = ticks.real(4);
        tick.close = ticks.real(5);
        tick.volume = ticks.integer(6);
        result.ticks.emplace(tick.time, std::move(tick));
    }
    // Trading days that overlap the range.
    auto sessions = sql.prepare(
        "SELECT date, dayStart, dayEnd, sessionStart, sessionEnd FROM Session WHERE security = ?"
        " AND dayEnd >= ? AND dayStart <= ? ORDER BY date");
    sessions.bind(1, Sql::bind(securityId)).bind(2, Sql::bind(from)).bind(3, Sql::bind(to));
    while (sessions.step()) {
        Session session;
        session.date = sessions.text(0);
        session.dayStart = static_cast<std::int64_t>(sessions.integer(1));
        session.dayEnd = static_cast<std::int64_t>(sessions.integer(2));
        session.sessionStart = static_cast<std::int64_t>(sessions.integer(3));
        session.sessionEnd = static_cast<std::int64_t>(sessions.integer(4));
        // `std::move` is only a cast, and the map's pair builds its key first, so the date is
        // copied before the session gives it up.
        result.sessions.emplace(session.date, std::move(session));
    }
    // A fetch covered the range when it began at or before `from` and reached `to`, or reached
    // the moment it was made (nothing later existed then).
    auto coverage = sql.prepare(
        "SELECT MAX(fetchedAt) FROM Coverage WHERE security = ? AND period = ? AND outOfSession = ?"
        " AND fromTime <= ? AND (toTime >= ? OR toTime >= fetchedAt)");
    // A single fetch must cover the range; neighbours are not joined. A row from 100 to 500
    // fetched at 500 covers a read of 200 to 900, because it reached its own present. Fetched at
    // 800, it would not.
    coverage.bind(1, Sql::bind(securityId)).bind(2, Sql::bind(static_cast<int>(period)));
    coverage.bind(3, Sql::bind(outOfSession ? 1 : 0)).bind(4, Sql::bind(from)).bind(5, Sql::bind(to));
    // MAX without matching rows still returns one row, holding NULL, so the null test decides.
    // With several matches, the latest fetch sets the age.
    if (coverage.step() && !coverage.isNull(0)) {
        result.covered = true;
        result.fetchedAt = static_cast<std::int64_t>(coverage.integer(0));
    }
    return result;
}

// Walks back from the latest day that began at or before `now`, so the last row read is the
// earliest of the days wanted. Finding fewer than `dayCount` gives none, as the start would then
// be a guess.
std::optional<std::int64_t> Manager::startOfLatestDays(std::int64_t securityId, int dayCount,
                                                       std::int64_t now) const {
    if (dayCount < 1) return std::nullopt;
    const auto lock = database_->lock();
    Sql::Sql sql(database_);
    auto days = sql.prepare(
        "SELECT dayStart FROM Session WHERE security = ? AND dayStart <= ? ORDER BY dayStart DESC LIMIT ?");
    days.bind(1, Sql::bind(securityId)).bind(2, Sql::bind(now)).bind(3, Sql::bind(dayCount));
    int found = 0;
    std::int64_t start = 0;
    while (days.step()) {
        ++found;
        start = static_cast<std::int64_t>(days.integer(0));
    }
    if (found < dayCount) return std::nullopt;
    return start;
}

// An answer without bars still clears the range and records its coverage, which is how the store
// remembers that there was nothing. The caller must pass `from` <= `to` and bars within that
// range.
void Manager::store(std::int64_t securityId, Period period, bool outOfSession, std::int64_t from, std::int64_t to,
                    std::int64_t fetchedAt, const std::vector<Tick>& ticks, const std::vector<Session>& sessions) {
    Sql::Sql sql(database_);
    Sql::Transaction transaction(sql, true);
    const int kind = outOfSession ? 1 : 0;
    // The server's answer replaces what the store held for the range.
    auto clear = sql.prepare(
        "DELETE FROM Tick WHERE security = ? AND period = ? AND outOfSession = ? AND time >= ? AND time <= ?");
    // Clearing first also removes bars the server no longer reports, which replacing by key alone
    // would leave behind.
    clear.bind(1, Sql::bind(securityId)).bind(2, Sql::bind(static_cast<int>(period))).bind(3, Sql::bind(kind));
    clear.bind(4, Sql::bind(from)).bind(5, Sql::bind(to)).run();

    auto insertTick = sql.prepare(
        "INSERT OR REPLACE INTO Tick (security, period, outOfSession, time, date, open, high, low, close, volume)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // When an answer repeats a time, the later bar wins. The series comes from the `period`
    // argument, not from the bar. The reset readies the prepared statement for the next row.
    for (const auto& tick : ticks) {
        insertTick.bind(1, Sql::bind(securityId)).bind(2, Sql::bind(static_cast<int>(period)));
        insertTick.bind(3, Sql::bind(kind)).bind(4, Sql::bind(tick.time)).bind(5, Sql::bind(tick.date));
        insertTick.bind(6, Sql::bind(tick.open)).bind(7, Sql::bind(tick.high)).bind(8, Sql::bind(tick.low));
        insertTick.bind(9, Sql::bind(tick.close)).bind(10, Sql::bind(tick.volume));
        insertTick.run();
        insertTick.reset();
    }
    auto insertSession = sql.prepare(
        "INSERT OR REPLACE INTO Session (security, date, dayStart, dayEnd, sessionStart, sessionEnd)"
        " VALUES (?, ?, ?, ?, ?, ?)");
    // A day is keyed by security and date, so an answer for one period also updates the day for
    // the others.
    for (const auto& session : sessions) {
        insertSession.bind(1, Sql::bind(securityId)).bind(2, Sql::bind(session.date));
        insertSession.bind(3, Sql::bind(session.dayStart)).bind(4, Sql::bind(session.dayEnd));
        insertSession.bind(5, Sql::bind(session.sessionStart)).bind(6, Sql::bind(session.sessionEnd));
        insertSession.run();
        insertSession.reset();
    }

    // Ranges inside the new one say nothing more; the new one replaces them.
    auto dropInner = sql.prepare(
        "DELETE FROM Coverage WHERE security = ? AND period = ? AND outOfSession = ? AND fromTime >= ?"
        " AND toTime <= ?");
    // A new range of 100 to 500 removes 200 to 400 and an older 100 to 500, but keeps 50 to 300,
    // which also speaks for earlier times.
    dropInner.bind(1, Sql::bind(securityId)).bind(2, Sql::bind(static_cast<int>(period))).bind(3, Sql::bind(kind));
    dropInner.bind(4, Sql::bind(from)).bind(5, Sql::bind(to)).run();
    auto cover = sql.prepare(
        "INSERT INTO Coverage (security, period, outOfSession, fromTime, toTime, fetchedAt) VALUES (?, ?, ?, ?, ?, ?)");
    cover.bind(1, Sql::bind(securityId)).bind(2, Sql::bind(static_cast<int>(period))).bind(3, Sql::bind(kind));
    cover.bind(4, Sql::bind(from)).bind(5, Sql::bind(to)).bind(6, Sql::bind(fetchedAt)).run();

    // The cap: the oldest bars go, and with them every claim to have covered their times.
    auto oldestKept = sql.prepare(
        "SELECT time FROM Tick WHERE security = ? AND period = ? AND outOfSession = ? ORDER BY time DESC"
        " LIMIT 1 OFFSET ?");
    // Skipping cap - 1 bars from the newest lands on the oldest one to keep. With a cap of 3 and
    // bars at 10, 20, 30 and 40, that is 20, and 10 goes. A series below the cap gives no row and
    // is not trimmed.
    oldestKept.bind(1, Sql::bind(securityId)).bind(2, Sql::bind(static_cast<int>(period))).bind(3, Sql::bind(kind));
    oldestKept.bind(4, Sql::bind(kMaxTicksPerSeries - 1));
    if (oldestKept.step()) {
        const auto keepFrom = oldestKept.integer(0);
        // The value has been taken, so the query is ended before its table is changed.
        oldestKept.reset();
        auto trim = sql.prepare(
            "DELETE FROM Tick WHERE security = ? AND period = ? AND outOfSession = ? AND time < ?");
        trim.bind(1, Sql::bind(securityId)).bind(2, Sql::bind(static_cast<int>(period))).bind(3, Sql::bind(kind));
        trim.bind(4, Sql::bind(keepFrom)).run();
        // A range is dropped whole, not shortened: if 20 is the oldest time kept, 15 to 50 goes,
        // though its bars from 20 on remain.
        auto uncover = sql.prepare(
            "DELETE FROM Coverage WHERE security = ? AND period = ? AND outOfSession = ? AND fromTime < ?");
        uncover.bind(1, Sql::bind(securityId)).bind(2, Sql::bind(static_cast<int>(period))).bind(3, Sql::bind(kind));
        uncover.bind(4, Sql::bind(keepFrom)).run();
    }
    // Bars, days and coverage take effect together, so coverage is not recorded without its bars.
    transaction.commit();
}

// Works from file names alone, without opening a database. The name built for user 0 serves only
// to find the folder.
void Manager::wipeAllFiles() {
    const std::filesystem::path folder =
        std::filesystem::path(Paths::cachePath(tickManagerFileName(0))).parent_path();
    std::error_code error;
    std::vector<std::string> databases;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception. Paths are collected first, so the folder is not changed while it is being listed.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kFilePrefix, 0) != 0) continue;
        const auto dot = name.find(".sqlite");
        if (dot == std::string::npos) continue;
        // Cuts whatever follows ".sqlite", which is 7 characters long, so a side file such as one
        // ending in ".sqlite-wal" leads to its database even when the main file is gone.
        databases.push_back((folder / name.substr(0, dot + 7)).string());
    }
    // A database and its side files give the same path; sorting puts the equal ones together so
    // that `unique` leaves one of each.
    std::sort(databases.begin(), databases.end());
    databases.erase(std::unique(databases.begin(), databases.end()), databases.end());
    for (const auto& path : databases) Sql::Database::removeFiles(path);
}

}  // namespace Tarvo::Tick
