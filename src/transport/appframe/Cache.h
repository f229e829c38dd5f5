#pragma once

#include <cstddef>
#include <memory>

class CacheImp;
class Request;
class Response;
class SqliteDatabase;
class TransportInterface;

// The response cache shared by every transaction manager: reply payloads in SQLite (the table
// `cache`, one row per request key, surviving restarts), parsed response objects in memory. A
// payload read back from the table is parsed again by a new response of the request's class,
// through the transport. Staleness is the manager's business: stale replies are returned too.
//
// The key is always the transport's getRequestKey(request), computed before any lock is taken.
// No operation lets an exception out. Safe to call from any number of threads at once; reads that
// the memory map answers do not wait for the table. The operations are virtual so that a test can
// stand in for the cache behind the same interface.
class Cache {
public:
    // Over an open database whose schema holds the table `cache` (cacheSchema.sql). The file is
    // made readable by its owner only.
    explicit Cache(std::shared_ptr<SqliteDatabase> database);
    virtual ~Cache();
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    // The stored reply, parsed, or an empty pointer. A memory-cachable request is answered from
    // the memory map when it holds the response (the table is not touched); otherwise the row is
    // parsed, its read time stamp set to now, and the response kept in memory (or a marker when
    // the request is not memory-cachable). A row that no longer parses is deleted.
    virtual std::shared_ptr<Response> getCacheEntry(std::shared_ptr<const Request> request,
                                                    const TransportInterface& transport);
    // Stores a freshly parsed reply; true when its payload equals the one of the response held in
    // memory for the key (then the table is not written and the new response replaces the old).
    virtual bool setCacheEntry(std::shared_ptr<const Request> request, std::shared_ptr<Response> response,
                               const void* data, std::size_t length, const TransportInterface& transport);
    // Whether a reply is stored for the request, without parsing it.
    virtual bool hasCache(std::shared_ptr<const Request> request, const TransportInterface& transport);
    // Deletes rows not read for more than `seconds`; 0 or less deletes every row. The memory map
    // is not touched.
    virtual void cleanCache(int seconds);
    // Empties the memory map (rows stay).
    virtual void clearMemoryCache();

protected:
    // For test doubles that keep no database.
    Cache() = default;

private:
    std::unique_ptr<CacheImp> imp_;
};
