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

#include <sys/stat.h>

#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/foundation/Date.h"
#include "src/datacore/TarvoSql/Sql.h"
#include "src/datacore/TarvoSql/SqliteFactory.h"
#include "src/datacore/TarvoSql/Statement.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/DatabaseAccessException.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxcpplib/database/SqliteDatabase.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/Response.h"
#include "src/transport/appframe/TransportInterface.h"

namespace {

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

// Failures of the file itself, of a stored reply that no longer parses and of a look-up are logged
// with what was being done (reads, writes and cleanings that fail have their own fixed lines, which
// log searches rely on); the caller then goes on as if the cache had no row (a read) or kept
// nothing (a write): the network answers instead.
void responseCacheLogFailure(const char* what, const std::string& key) {
    try {
        throw;
    } catch (const KXException& e) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Response cache: %s failed for %s: %s", what, key, e.reason());
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Response cache: %s failed for %s: %s", what, key, e.what());
    } catch (...) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Response cache: %s failed for %s: unknown error", what, key);
    }
}

// One use of a prepared statement: the statement is left reset with its bindings cleared, so no
// bound text outlives the call and no read keeps the file's read lock.
class ResponseCacheStatementUse {
public:
    explicit ResponseCacheStatementUse(Tarvo::Sql::Statement& statement) : statement_(statement) {}
    ~ResponseCacheStatementUse() { statement_.reset(); }
    ResponseCacheStatementUse(const ResponseCacheStatementUse&) = delete;
    ResponseCacheStatementUse& operator=(const ResponseCacheStatementUse&) = delete;

    Tarvo::Sql::Statement* operator->() const { return &statement_; }

private:
    Tarvo::Sql::Statement& statement_;
};

// One row of the table as read back.
struct ResponseCacheRow {
    platform::Data payload;
    long long readTime = 0;
    long long updateTime = 0;
    std::string source;
};

}  // namespace

class CacheImp {
public:
    explicit CacheImp(std::shared_ptr<SqliteDatabase> database) {
        if (!database) return;
        responseCacheRestrictFileMode(*database);
        const std::string path = database->path();
        try {
            session_.connect(Tarvo::Sql::SqliteFactory::share(std::move(database)));
            // The cache can always be rebuilt from the network: commits need not wait for the disk.
            // WAL also lets a reader of the file (another process) go on while a reply is written.
            session_.execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
        } catch (...) {
            responseCacheLogFailure("setting up the file", path);
        }
        try {
            select_ = session_.prepare(
                "SELECT response, readTimeStamp, updateTimeStamp, source FROM cache WHERE request = ?");
            touch_ = session_.prepare("UPDATE cache SET readTimeStamp = ? WHERE request = ?");
            delete_ = session_.prepare("DELETE FROM cache WHERE request = ?");
            replace_ = session_.prepare(
                "REPLACE INTO cache (request, response, readTimeStamp, updateTimeStamp, version, source) "
                "values (?, ?, ?, ?, ?, ?)");
        } catch (...) {
            // A file that is no cache (damaged, or of another kind): the cache holds nothing and
            // every request goes to the network.
            responseCacheLogFailure("opening the table", path);
            select_.reset();
            session_.disconnect();
        }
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

    // Whether the table can be used at all (its statements prepared).
    bool usable() const { return select_.has_value(); }

    Tarvo::Sql::Sql session_;
    CMutex statementsMutex_;  // guards the statements and every use of the table (taken first)
    std::optional<Tarvo::Sql::Statement> select_, touch_, delete_, replace_;

    Shard shards_[kShards];  // the memory map (each shard's lock taken last, for map work only)
};

bool CacheImp::readRow(const std::string& key, ResponseCacheRow* row) {
    ResponseCacheStatementUse select(*select_);
    select->bind(1, Tarvo::Sql::bind(key));
    if (!select->step()) return false;
    if (row != nullptr) {
        row->payload = select->blob(0);
        row->readTime = select->integer(1);
        row->updateTime = select->integer(2);
        row->source = select->text(3);
    }
    return true;
}

void CacheImp::deleteRow(const std::string& key) {
    try {
        ResponseCacheStatementUse remove(*delete_);
        remove->bind(1, Tarvo::Sql::bind(key)).run();
    } catch (...) {
        responseCacheLogFailure("deleting a row", key);
    }
}

std::shared_ptr<Response> CacheImp::getCacheEntry(const std::shared_ptr<const Request>& request,
                                                  const TransportInterface& transport) {
    if (!request || !usable()) return nullptr;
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
        const char* payload = reinterpret_cast<const char*>(row.payload.data());
        try {
            transport.initResponseWithPayload(response, payload, row.payload.size());
            response->setReadTime(static_cast<long>(row.readTime));
            response->setUpdateTime(static_cast<long>(row.updateTime));
        } catch (...) {
            // A stored reply that its request class no longer parses would fail every time.
            responseCacheLogFailure("parsing a stored reply (the row is deleted)", key);
            deleteRow(key);
            return nullptr;
        }
        if (memoryCachable) {
            response->setResponseData(payload, row.payload.size());
            remember(key, response);
        } else {
            remember(key, nullptr);
        }
        // Read again within the second it was last read: the time stamp already says now.
        const long long now = responseCacheNowSeconds();
        if (row.readTime != now) {
            try {
                ResponseCacheStatementUse touch(*touch_);
                touch->bind(1, Tarvo::Sql::bind(now)).bind(2, Tarvo::Sql::bind(key)).run();
            } catch (...) {
                // The reply read is sound; only its read time stays behind (a later clean may
                // then drop it sooner).
                responseCacheLogFailure("setting a read time", key);
            }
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
    if (!request || !response || !usable()) return false;
    std::string key;
    try {
        key = transport.getRequestKey(request);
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

        try {
            ResponseCacheStatementUse replace(*replace_);
            replace->bind(1, Tarvo::Sql::bind(key))
                .bind(2, Tarvo::Sql::bind(platform::Data(reinterpret_cast<const std::uint8_t*>(bytes),
                                                         reinterpret_cast<const std::uint8_t*>(bytes) + length)))
                .bind(3, Tarvo::Sql::bind(static_cast<long long>(response->getReadTime())))
                .bind(4, Tarvo::Sql::bind(static_cast<long long>(response->getUpdateTime())))
                .bind(5, Tarvo::Sql::bind(version))
                .bind(6, Tarvo::Sql::bind(source))
                .run();
        } catch (...) {
            KXLOG_ERROR(KXConsoleCategory::LOG, "Could not insert request %s", key);
            // A marker says the table holds a row: with none written, it goes (a response kept in
            // memory still answers this run).
            if (!memoryCachable) {
                Shard& shard = shardOf(key);
                std::unique_lock<std::shared_mutex> guard(shard.mutex);
                if (auto it = shard.map.find(key); it != shard.map.end() && !it->second) shard.map.erase(it);
            }
        }
        return false;
    } catch (const KXException& e) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "setCacheEntry error: %s", e.reason());
    } catch (...) {
        // Any other failure: nothing was stored, and the caller goes on without the cache.
    }
    return false;
}

bool CacheImp::hasCache(const std::shared_ptr<const Request>& request, const TransportInterface& transport) {
    if (!request || !usable()) return false;
    std::string key;
    try {
        key = transport.getRequestKey(request);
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
        responseCacheLogFailure("looking up a reply", key);
        return false;
    }
}

void CacheImp::cleanCache(int seconds) {
    if (!usable()) return;
    try {
        std::lock_guard<CMutex> statements(statementsMutex_);
        if (seconds > 0) {
            auto clean = session_.prepare("DELETE FROM cache WHERE readTimeStamp < ?");
            clean.bind(1, Tarvo::Sql::bind(responseCacheNowSeconds() - seconds)).run();
        } else {
            session_.execute("DELETE FROM cache");
        }
    } catch (const DatabaseAccessException& e) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Could not delete cache request %d", e.resultCode());
    } catch (...) {
        // Nothing deleted; the rows go at the next clean.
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
