// Locking of the response cache.
//
// Two kinds of lock, always taken in this order and never the other way round:
//   1. statementsMutex (recursive CMutex): guards the prepared statements and every use of the
//      table, and makes each slow-path operation (read a row and remember it; compare, remember and
//      write a reply) atomic with respect to the others;
//   2. a shard lock (shared): the memory map is split in shards by the hash of the key, each with
//      its own lock guarding that shard only. It is held for map lookups and changes and nothing
//      else: no SQLite call, no call into a request, a response's parser or a transport, and never
//      two shard locks at once.
// A read that the memory map answers takes one shard lock shared and nothing else, so the common
// case never waits for the table, and readers on several threads rarely touch the same lock.
//
// Keys are computed by the transport before either lock is taken. The statements lock is held
// while a stored payload is parsed (createResponse and initResponseWithPayload of the request's
// classes); parsers never reach the transaction manager, and the manager never holds its own lock
// while it calls the cache, so no lock of the manager can wait on this one while it waits on the
// manager's.

#include "src/transport/appframe/Cache.h"

#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>

#include <exception>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/foundation/Date.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxcpplib/database/SqliteDatabase.h"
#include "src/foundation/kxcpplib/database/SqliteStatementHandler.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/Response.h"
#include "src/transport/appframe/TransportInterface.h"

namespace {

constexpr const char* kResponseCacheSelect = "SELECT * FROM cache WHERE request = ?";
constexpr const char* kResponseCacheTouch = "UPDATE cache SET readTimeStamp = ? WHERE request = ?";
constexpr const char* kResponseCacheDelete = "DELETE FROM cache WHERE request = ?";
constexpr const char* kResponseCacheReplace =
    "REPLACE INTO cache (request, response, readTimeStamp, updateTimeStamp, version, source) "
    "values (?, ?, ?, ?, ?, ?)";
constexpr const char* kResponseCacheDeleteOlder = "DELETE FROM cache WHERE readTimeStamp < ?";
constexpr const char* kResponseCacheDeleteAll = "DELETE FROM cache";

long long responseCacheNowSeconds() {
    return static_cast<long long>(platform::Date::now().secondsSince1970);
}

// The stored replies are the user's data: the file is its owner's only, even when an older
// installation made it with a wider mode. SQLite gives journal and WAL files the database's mode.
void responseCacheRestrictFileMode(const SqliteDatabase& database) {
    const std::string& path = database.path();
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    if ((info.st_mode & 0077) != 0) ::chmod(path.c_str(), 0600);
}

void responseCacheBindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string responseCacheColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// A statement prepared once and reused: each use starts from a clean statement and leaves it
// reset, its bindings cleared (so no bound text outlives the call).
class ResponseCacheStatement {
public:
    explicit ResponseCacheStatement(const char* sql) : sql_(sql) {}

    sqlite3_stmt* prepare(sqlite3* database) {
        if (!handler_) handler_ = std::make_unique<SqliteStatementHandler>(database, sql_);
        return *handler_;
    }

private:
    const char* sql_;
    std::unique_ptr<SqliteStatementHandler> handler_;
};

class ResponseCacheStatementUse {
public:
    ResponseCacheStatementUse(ResponseCacheStatement& statement, sqlite3* database)
        : statement_(statement.prepare(database)) {}
    ~ResponseCacheStatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResponseCacheStatementUse(const ResponseCacheStatementUse&) = delete;
    ResponseCacheStatementUse& operator=(const ResponseCacheStatementUse&) = delete;

    operator sqlite3_stmt*() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

// One row of the table as read back.
struct ResponseCacheRow {
    std::vector<char> payload;
    long long readTime = 0;
    long long updateTime = 0;
    std::string source;
};

}  // namespace

class CacheImp {
public:
    explicit CacheImp(std::shared_ptr<SqliteDatabase> database) : database_(std::move(database)) {
        if (!database_) return;
        responseCacheRestrictFileMode(*database_);
        // The cache can always be rebuilt from the network: commits need not wait for the disk.
        // WAL also lets a reader of the file (another process) go on while a reply is written.
        sqlite3_exec(*database_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(*database_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }

    std::shared_ptr<Response> getCacheEntry(const std::shared_ptr<const Request>& request,
                                            const TransportInterface& transport);
    bool setCacheEntry(const std::shared_ptr<const Request>& request, const std::shared_ptr<Response>& response,
                       const void* data, std::size_t length, const TransportInterface& transport);
    bool hasCache(const std::shared_ptr<const Request>& request, const TransportInterface& transport);
    void cleanCache(int seconds);
    void clearMemoryCache();

private:
    // Request key -> parsed response; an empty pointer is a marker: the table has a row for the
    // key, the response object is not kept.
    using Map = std::unordered_map<std::string, std::shared_ptr<Response>>;
    struct alignas(64) Shard {
        mutable std::shared_mutex mutex;  // guards map
        Map map;
    };
    static constexpr std::size_t kShards = 16;

    Shard& shardOf(const std::string& key) { return shards_[std::hash<std::string>()(key) % kShards]; }

    // The entry for the key. `found` tells a marker from no entry.
    std::shared_ptr<Response> lookup(const std::string& key, bool* found) {
        Shard& shard = shardOf(key);
        std::shared_lock<std::shared_mutex> guard(shard.mutex);
        auto it = shard.map.find(key);
        if (found) *found = it != shard.map.end();
        return it != shard.map.end() ? it->second : nullptr;
    }
    void remember(const std::string& key, std::shared_ptr<Response> response) {
        std::shared_ptr<Response> previous;  // released after the lock
        Shard& shard = shardOf(key);
        std::unique_lock<std::shared_mutex> guard(shard.mutex);
        auto [it, inserted] = shard.map.try_emplace(key);
        previous = std::exchange(it->second, std::move(response));
    }

    // Under statementsMutex: the row of the key, if any.
    bool readRow(const std::string& key, ResponseCacheRow* row);
    void deleteRow(const std::string& key);

    std::shared_ptr<SqliteDatabase> database_;

    CMutex statementsMutex_;  // guards the statements and every use of the table (taken first)
    ResponseCacheStatement select_{kResponseCacheSelect};
    ResponseCacheStatement touch_{kResponseCacheTouch};
    ResponseCacheStatement delete_{kResponseCacheDelete};
    ResponseCacheStatement replace_{kResponseCacheReplace};

    Shard shards_[kShards];  // the memory map (each shard's lock taken last, for map work only)
};

bool CacheImp::readRow(const std::string& key, ResponseCacheRow* row) {
    ResponseCacheStatementUse select(select_, *database_);
    responseCacheBindText(select, 1, key);
    if (sqlite3_step(select) != SQLITE_ROW) return false;
    if (row == nullptr) return true;
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select, 1));
    const int count = sqlite3_column_bytes(select, 1);
    row->payload.assign(bytes, bytes + (bytes != nullptr && count > 0 ? count : 0));
    row->readTime = sqlite3_column_int64(select, 2);
    row->updateTime = sqlite3_column_int64(select, 3);
    row->source = responseCacheColumnText(select, 5);
    return true;
}

void CacheImp::deleteRow(const std::string& key) {
    ResponseCacheStatementUse remove(delete_, *database_);
    responseCacheBindText(remove, 1, key);
    sqlite3_step(remove);
}

std::shared_ptr<Response> CacheImp::getCacheEntry(const std::shared_ptr<const Request>& request,
                                                  const TransportInterface& transport) {
    if (!request || !database_) return nullptr;
    std::string key;
    try {
        key = transport.getRequestKey(request);
        const bool memoryCachable = request->responseObjectMemoryCachable();
        if (memoryCachable) {
            if (auto held = lookup(key, nullptr)) return held;
        }

        std::lock_guard<CMutex> statements(statementsMutex_);
        // Another thread may have read the row into memory while this one waited.
        if (memoryCachable) {
            if (auto held = lookup(key, nullptr)) return held;
        }
        ResponseCacheRow row;
        if (!readRow(key, &row)) return nullptr;

        std::shared_ptr<Response> response = request->createResponse();
        if (!response) return nullptr;
        if (!row.source.empty() && row.source != transport.getServerType()) {
            KXLOG_ERROR(KXConsoleCategory::LOG, "Server type mismatch %s", key);
        }
        try {
            transport.initResponseWithPayload(response, row.payload.data(), row.payload.size());
            response->setReadTime(static_cast<long>(row.readTime));
            response->setUpdateTime(static_cast<long>(row.updateTime));
            if (memoryCachable) {
                response->setResponseData(row.payload.data(), row.payload.size());
                remember(key, response);
            } else {
                remember(key, nullptr);
            }
            // Read again within the second it was last read: the time stamp already says now.
            const long long now = responseCacheNowSeconds();
            if (row.readTime != now) {
                ResponseCacheStatementUse touch(touch_, *database_);
                sqlite3_bind_int64(touch, 1, now);
                responseCacheBindText(touch, 2, key);
                sqlite3_step(touch);  // a read time that fails to move changes nothing for this read
            }
        } catch (...) {
            // A stored reply that its request class no longer parses would fail every time.
            deleteRow(key);
            return nullptr;
        }
        return response;
    } catch (const BackendErrorException& e) {
        KXLOG_DEBUG(KXConsoleCategory::LOG, "BackendErrorException: %s", e.reason());
    } catch (...) {
        KXLOG_DEBUG(KXConsoleCategory::LOG, "General Exception");
    }
    return nullptr;
}

bool CacheImp::setCacheEntry(const std::shared_ptr<const Request>& request, const std::shared_ptr<Response>& response,
                             const void* data, std::size_t length, const TransportInterface& transport) {
    if (!request || !response || !database_) return false;
    try {
        const std::string key = transport.getRequestKey(request);
        const bool memoryCachable = request->responseObjectMemoryCachable();
        const int version = request->getAppVersion();
        const std::string& source = transport.getServerType();
        const char* bytes = static_cast<const char*>(data);
        if (bytes == nullptr) length = 0;

        std::lock_guard<CMutex> statements(statementsMutex_);
        if (memoryCachable) {
            response->setResponseData(bytes, length);
            std::shared_ptr<Response> previous;  // released after the map lock
            Shard& shard = shardOf(key);
            std::unique_lock<std::shared_mutex> guard(shard.mutex);
            auto [it, inserted] = shard.map.try_emplace(key);
            const bool unchanged = it->second && it->second->compareResponseData(response);
            previous = std::exchange(it->second, response);
            guard.unlock();
            if (unchanged) return true;  // the row already holds this payload
        } else {
            remember(key, nullptr);
        }

        ResponseCacheStatementUse replace(replace_, *database_);
        responseCacheBindText(replace, 1, key);
        if (length > 0) {
            sqlite3_bind_blob(replace, 2, bytes, static_cast<int>(length), SQLITE_STATIC);
        } else {
            sqlite3_bind_zeroblob(replace, 2, 0);
        }
        sqlite3_bind_int64(replace, 3, response->getReadTime());
        sqlite3_bind_int64(replace, 4, response->getUpdateTime());
        sqlite3_bind_int(replace, 5, version);
        responseCacheBindText(replace, 6, source);
        if (sqlite3_step(replace) != SQLITE_DONE) {
            KXLOG_ERROR(KXConsoleCategory::LOG, "Could not insert request %s", key);
        }
        return false;
    } catch (const KXException& e) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "setCacheEntry error: %s", e.reason());
    } catch (...) {
    }
    return false;
}

bool CacheImp::hasCache(const std::shared_ptr<const Request>& request, const TransportInterface& transport) {
    if (!request || !database_) return false;
    try {
        const std::string key = transport.getRequestKey(request);
        bool found = false;
        lookup(key, &found);
        if (found) return true;
        std::lock_guard<CMutex> statements(statementsMutex_);
        lookup(key, &found);
        if (found) return true;
        if (!readRow(key, nullptr)) return false;
        remember(key, nullptr);
        return true;
    } catch (...) {
        return false;
    }
}

void CacheImp::cleanCache(int seconds) {
    if (!database_) return;
    try {
        std::lock_guard<CMutex> statements(statementsMutex_);
        SqliteStatementHandler clean(*database_, seconds > 0 ? kResponseCacheDeleteOlder : kResponseCacheDeleteAll);
        if (seconds > 0) sqlite3_bind_int64(clean, 1, responseCacheNowSeconds() - seconds);
        const int result = sqlite3_step(clean);
        if (result != SQLITE_DONE) {
            KXLOG_ERROR(KXConsoleCategory::LOG, "Could not delete cache request %d", result);
        }
    } catch (...) {
    }
}

void CacheImp::clearMemoryCache() {
    for (Shard& shard : shards_) {
        Map dropped;  // released after the lock
        std::unique_lock<std::shared_mutex> guard(shard.mutex);
        dropped.swap(shard.map);
    }
}

Cache::Cache(std::shared_ptr<SqliteDatabase> database) : imp_(std::make_unique<CacheImp>(std::move(database))) {}

Cache::~Cache() = default;

std::shared_ptr<Response> Cache::getCacheEntry(std::shared_ptr<const Request> request,
                                               const TransportInterface& transport) {
    return imp_ ? imp_->getCacheEntry(request, transport) : nullptr;
}

bool Cache::setCacheEntry(std::shared_ptr<const Request> request, std::shared_ptr<Response> response,
                          const void* data, std::size_t length, const TransportInterface& transport) {
    return imp_ ? imp_->setCacheEntry(request, response, data, length, transport) : false;
}

bool Cache::hasCache(std::shared_ptr<const Request> request, const TransportInterface& transport) {
    return imp_ ? imp_->hasCache(request, transport) : false;
}

void Cache::cleanCache(int seconds) {
    if (imp_) imp_->cleanCache(seconds);
}

void Cache::clearMemoryCache() {
    if (imp_) imp_->clearMemoryCache();
}
