// Locking of the persistent request queue, and why it cannot deadlock with the transaction manager.
//
// The queue has one lock, queueMutex. It guards the table statements, the replay state (sending,
// the replay generation, the replaying-thread marker) and the listener vector, and it is a leaf:
// while it is held the queue runs SQLite statements and reads or writes its own fields, and calls
// nothing else: not the transport (keys, bodies, rebuilding), not a request, not the transaction
// manager or its factory, not a listener or a replay callback; no listener or callback object is
// released under it. Keys, bodies and times are computed before it is taken; a replay is marked as
// sending under it, and the lock is released before the transaction is started.
//
// The manager follows the same rule with its lists lock (TransactionManager.cpp): it never calls
// the queue, or anything else, while holding it. So no thread ever holds the two locks at once,
// in either order: the manager may call addToQueue/removeFromQueue from any of its steps, and the
// queue may start a replay from any thread (a login, a delivery thread), without a lock cycle.
//
// Re-entry. A replay's result can arrive on the starting thread before startTransaction returns
// (a fresh cached reply, a send that fails at once). The result then only records that the next
// replay is due; the sendNextRequest that started it loops on, instead of recursing once per row.
//
// A replay whose transaction ends without a result. The manager drops transactions (log-off
// deletes the managers, a start fails) by releasing them, and with them their callback. Each replay
// has a callback of its own, so a callback released without having received a complete result
// means that replay is over: it clears the sending mark, and the next sendNextRequest replays the
// row again instead of the queue waiting forever.

#include "src/transport/appframe/PersistentRequestManager.h"

#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/foundation/Date.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/database/SqliteDatabase.h"
#include "src/foundation/kxcpplib/database/SqliteStatementHandler.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/appframe/PersistentRequest.h"
#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/TransactionCallback.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/TransportInterface.h"

namespace {

const std::string& persistentQueueInsertSql() {
    static const std::string sql =
        "REPLACE INTO persistentRequest (requestKey, createTimeStamp, requestData, isCachable, version, source, "
        "serverRequestData, type, cookie) values (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    return sql;
}
const std::string& persistentQueueRemoveSql() {
    static const std::string sql = "DELETE FROM persistentRequest WHERE requestKey = ? AND source = ?";
    return sql;
}
const std::string& persistentQueueRemoveAllSql() {
    static const std::string sql = "DELETE FROM persistentRequest";
    return sql;
}
// Oldest first; rows of the same second in the order they were written.
const std::string& persistentQueueOldestSql() {
    static const std::string sql =
        "SELECT requestKey, requestData, isCachable, serverRequestData, type, cookie FROM persistentRequest "
        "WHERE source = ? ORDER BY createTimeStamp, rowid";
    return sql;
}
const std::string& persistentQueueListSql(bool oneSource) {
    static const std::string all =
        "SELECT requestKey, createTimeStamp, source, type, cookie FROM persistentRequest "
        "ORDER BY createTimeStamp, rowid";
    static const std::string ofSource =
        "SELECT requestKey, createTimeStamp, source, type, cookie FROM persistentRequest "
        "WHERE source = ? ORDER BY createTimeStamp, rowid";
    return oneSource ? ofSource : all;
}

// The replay options: cached replies allowed (checked in the posted step), no override, at the
// front of the waiting queue, throttled.
const TransactionManager::Options kPersistentReplayOptions{};

long long persistentQueueNowSeconds() {
    return static_cast<long long>(platform::Date::now().secondsSince1970);
}

// The queued requests are the user's data: the file is its owner's only, even when an older
// installation made it with a wider mode. SQLite gives journal files the database's mode.
void persistentQueueRestrictFileMode(const SqliteDatabase& database) {
    const std::string& path = database.path();
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    if ((info.st_mode & 0077) != 0) ::chmod(path.c_str(), 0600);
}

void persistentQueueBindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string persistentQueueColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// The row a replay is built from.
struct PersistentQueueRow {
    std::string key;
    std::vector<char> body;
    bool cachable = false;
    std::string serverRequestData;
    std::string type;
    std::string cookie;
};

}  // namespace

class PersistentCallback;

class PersistentRequestManagerImp : public std::enable_shared_from_this<PersistentRequestManagerImp> {
public:
    static std::shared_ptr<PersistentRequestManagerImp> create(std::shared_ptr<SqliteDatabase> database) {
        return std::shared_ptr<PersistentRequestManagerImp>(new PersistentRequestManagerImp(std::move(database)));
    }

    void addToQueue(const std::shared_ptr<const Request>& request, const TransportInterface& transport);
    void removeFromQueue(const std::shared_ptr<const Request>& request, const TransportInterface& transport);
    void removeAllFromQueue();
    void sendNextRequest(const TransportInterface& transport);
    void registerPersistentListener(std::shared_ptr<TransactionCallback> listener);
    void deRegisterPersistentListener(const std::shared_ptr<TransactionCallback>& listener);
    bool isSending() const;
    std::vector<PersistentRequestManager::QueuedRequest> getQueuedRequests(const std::string& source) const;

    // From a replay's callback (no lock held by the caller).
    void replayResult(std::uint64_t generation, const std::string& key, const std::string& source, bool rowDeleted,
                      const std::shared_ptr<TransactionResult>& result);
    void replayDropped(std::uint64_t generation);

private:
    explicit PersistentRequestManagerImp(std::shared_ptr<SqliteDatabase> database) : database_(std::move(database)) {
        if (!database_) return;
        persistentQueueRestrictFileMode(*database_);
        // Every persistent request writes and deletes a row on the thread that starts or answers it.
        // With a write-ahead log each commit costs one sync of the log instead of several of the
        // file and its journal, and (synchronous stays FULL) a committed row survives a crash.
        sqlite3_exec(*database_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }

    // Under queueMutex. True when a row was deleted (or there was none to delete).
    bool deleteRowLocked(const std::string& key, const std::string& source);
    bool selectOldestLocked(const std::string& source, PersistentQueueRow* row);
    // Rebuilds the row's request and starts its transaction; no lock held. True when the row could
    // not be rebuilt and was deleted, so the next row is due at once.
    bool startReplay(const TransportInterface& transport, const std::string& source, const PersistentQueueRow& row,
                     std::uint64_t generation);
    void notifyListeners(const std::shared_ptr<TransactionResult>& result);

    std::shared_ptr<SqliteDatabase> database_;

    mutable CMutex queueMutex_;  // guards everything below and every statement; a leaf (see the top)
    bool sending_ = false;       // a replay is on its way and has had no complete result
    std::uint64_t generation_ = 0;  // numbers the replays; a late word about an older one is ignored
    // The thread that is inside startTransaction of replay `replayGeneration_`, if any; a result
    // of that replay on that thread asks for the next through nextRequested_.
    std::thread::id replayThread_;
    std::uint64_t replayGeneration_ = 0;
    bool nextRequested_ = false;
    std::vector<std::shared_ptr<TransactionCallback>> listeners_;
};

// The callback of one replay. It holds the queue weakly (a late result after the queue is gone is
// ignored), and tells the queue when it goes without having received a complete result.
class PersistentCallback : public TransactionCallback, public std::enable_shared_from_this<PersistentCallback> {
public:
    PersistentCallback(std::weak_ptr<PersistentRequestManagerImp> queue, std::uint64_t generation, std::string key,
                       std::string source)
        : queue_(std::move(queue)), generation_(generation), key_(std::move(key)), source_(std::move(source)) {}

    ~PersistentCallback() override {
        if (finished_.load()) return;
        try {
            if (auto queue = queue_.lock()) queue->replayDropped(generation_);
        } catch (...) {
        }
    }

    // Before the callback is handed to the manager: the row is already gone.
    void markRowDeleted() { rowDeleted_.store(true); }

    void processResponseImp(std::shared_ptr<TransactionResult> result) const override {
        if (!result) return;
        auto queue = queue_.lock();
        if (!queue) return;
        // A stale cached reply is followed by the network's: the replay is not over yet.
        if (result->getComplete() && finished_.exchange(true)) return;
        queue->replayResult(generation_, key_, source_, rowDeleted_.load(), result);
    }

private:
    std::weak_ptr<PersistentRequestManagerImp> queue_;
    std::uint64_t generation_;
    std::string key_;
    std::string source_;
    std::atomic<bool> rowDeleted_{false};
    mutable std::atomic<bool> finished_{false};
};

void PersistentRequestManagerImp::addToQueue(const std::shared_ptr<const Request>& request,
                                             const TransportInterface& transport) {
    if (!request || !database_) return;
    const std::string key = transport.getRequestKey(request);
    const std::shared_ptr<const ByteBuffer> body = transport.getSerialisedRequestBlob(request);
    const long long now = persistentQueueNowSeconds();
    const bool cachable = request->isCachable();
    const int version = request->getAppVersion();
    const std::string& source = transport.getServerType();
    const std::string serverRequestData = transport.getPersistentServerRequestData(request);
    const std::string type = request->getPersistentRequestType();
    const std::string cookie = request->getPersistentRequestCookie();

    std::lock_guard<CMutex> guard(queueMutex_);
    SqliteStatementHandler insert(*database_, persistentQueueInsertSql());
    persistentQueueBindText(insert, 1, key);
    sqlite3_bind_int64(insert, 2, now);
    if (body && body->numBytes() > 0) {
        sqlite3_bind_blob(insert, 3, body->storedData().data(), body->numBytes(), SQLITE_STATIC);
    } else {
        sqlite3_bind_zeroblob(insert, 3, 0);
    }
    sqlite3_bind_int(insert, 4, cachable ? 1 : 0);
    sqlite3_bind_int(insert, 5, version);
    persistentQueueBindText(insert, 6, source);
    persistentQueueBindText(insert, 7, serverRequestData);
    persistentQueueBindText(insert, 8, type);
    persistentQueueBindText(insert, 9, cookie);
    if (sqlite3_step(insert) != SQLITE_DONE) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Could not insert request %s", key);
    }
}

bool PersistentRequestManagerImp::deleteRowLocked(const std::string& key, const std::string& source) {
    SqliteStatementHandler remove(*database_, persistentQueueRemoveSql());
    persistentQueueBindText(remove, 1, key);
    persistentQueueBindText(remove, 2, source);
    const int result = sqlite3_step(remove);
    if (result != SQLITE_DONE) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Could not remove request from queue %d", result);
        return false;
    }
    return true;
}

void PersistentRequestManagerImp::removeFromQueue(const std::shared_ptr<const Request>& request,
                                                  const TransportInterface& transport) {
    if (!request || !database_) return;
    const std::string key = transport.getRequestKey(request);
    const std::string& source = transport.getServerType();
    std::lock_guard<CMutex> guard(queueMutex_);
    deleteRowLocked(key, source);
}

void PersistentRequestManagerImp::removeAllFromQueue() {
    if (!database_) return;
    std::lock_guard<CMutex> guard(queueMutex_);
    SqliteStatementHandler removeAll(*database_, persistentQueueRemoveAllSql());
    const int result = sqlite3_step(removeAll);
    if (result != SQLITE_DONE) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Could not remove all requests from queue %d", result);
    }
}

bool PersistentRequestManagerImp::selectOldestLocked(const std::string& source, PersistentQueueRow* row) {
    SqliteStatementHandler select(*database_, persistentQueueOldestSql());
    persistentQueueBindText(select, 1, source);
    if (sqlite3_step(select) != SQLITE_ROW) return false;
    row->key = persistentQueueColumnText(select, 0);
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select, 1));
    const int count = sqlite3_column_bytes(select, 1);
    row->body.assign(bytes, bytes + (bytes != nullptr && count > 0 ? count : 0));
    row->cachable = sqlite3_column_int(select, 2) != 0;
    row->serverRequestData = persistentQueueColumnText(select, 3);
    row->type = persistentQueueColumnText(select, 4);
    row->cookie = persistentQueueColumnText(select, 5);
    return true;
}

void PersistentRequestManagerImp::sendNextRequest(const TransportInterface& transport) {
    if (!database_) return;
    const std::string source = transport.getServerType();
    for (;;) {
        PersistentQueueRow row;
        std::uint64_t generation = 0;
        {
            std::lock_guard<CMutex> guard(queueMutex_);
            if (sending_) return;
            if (!selectOldestLocked(source, &row)) return;
            sending_ = true;
            generation = ++generation_;
            replayThread_ = std::this_thread::get_id();
            replayGeneration_ = generation;
            nextRequested_ = false;
        }
        bool skipped = false;
        auto endReplayStart = [&] {
            std::lock_guard<CMutex> guard(queueMutex_);
            // Another thread may have started a later replay meanwhile: the chain is then its.
            if (replayGeneration_ != generation || replayThread_ != std::this_thread::get_id()) return false;
            const bool next = nextRequested_ || skipped;
            replayThread_ = std::thread::id();
            nextRequested_ = false;
            return next;
        };
        try {
            skipped = startReplay(transport, source, row, generation);
        } catch (...) {
            endReplayStart();
            throw;
        }
        if (!endReplayStart()) return;
    }
}

bool PersistentRequestManagerImp::startReplay(const TransportInterface& transport, const std::string& source,
                                              const PersistentQueueRow& row, std::uint64_t generation) {
    // Made first, so that every way out below that does not hand it to a manager releases it and so
    // clears the sending mark.
    auto callback = std::make_shared<PersistentCallback>(weak_from_this(), generation, row.key, source);
    std::shared_ptr<PersistentRequest> request;
    try {
        auto body = std::make_shared<ByteBuffer>(0);
        if (!row.body.empty()) body->putBytes(row.body.data(), row.body.size());
        request = PersistentRequest::create(source, row.cachable, row.serverRequestData, row.type, row.cookie);
        request->setCachedServerRequest(transport.getServerRequest(request, body, row.serverRequestData), source);
        const std::string rebuiltKey = transport.getRequestKey(request);
        if (rebuiltKey != row.key) {
            KXLOG_ERROR(KXConsoleCategory::LOG, "Bad persistent db entry %s vs %s", row.key, rebuiltKey);
            std::lock_guard<CMutex> guard(queueMutex_);
            deleteRowLocked(row.key, source);
            callback->markRowDeleted();
        }
    } catch (const std::exception& e) {
        // A row that cannot be rebuilt can never be sent; keeping it would stop every replay behind it.
        KXLOG_ERROR(KXConsoleCategory::LOG, "Could not rebuild persistent request %s: %s", row.key, e.what());
        std::lock_guard<CMutex> guard(queueMutex_);
        return deleteRowLocked(row.key, source);
    }

    try {
        auto manager = TransactionManagerFactory::getFactory()->findInstance(source);
        if (!manager) {
            KXLOG_ERROR(KXConsoleCategory::LOG, "No transaction manager for persistent request %s", row.key);
            return false;
        }
        manager->startTransaction(request, callback, kPersistentReplayOptions);
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Could not replay persistent request %s: %s", row.key, e.what());
    }
    return false;
}

void PersistentRequestManagerImp::replayResult(std::uint64_t generation, const std::string& key,
                                               const std::string& source, bool rowDeleted,
                                               const std::shared_ptr<TransactionResult>& result) {
    if (!result->getComplete()) {
        // A stale cached reply: the listeners see it; the row and the replay wait for the network.
        notifyListeners(result);
        return;
    }
    const bool connectionError = result->getErrorCode() != 0 && result->isConnectionError();
    {
        std::lock_guard<CMutex> guard(queueMutex_);
        // The row goes before the mark is cleared, so no other thread can replay it a second time.
        if (!connectionError && !rowDeleted && database_) {
            try {
                deleteRowLocked(key, source);
            } catch (const std::exception& e) {
                KXLOG_ERROR(KXConsoleCategory::LOG, "Could not remove request from queue %s", e.what());
            }
        }
        if (generation_ == generation) sending_ = false;
    }
    // A connection error leaves the row for the next replay from outside.
    if (connectionError) return;

    notifyListeners(result);

    {
        std::lock_guard<CMutex> guard(queueMutex_);
        if (replayThread_ == std::this_thread::get_id() && replayGeneration_ == generation) {
            nextRequested_ = true;  // the sendNextRequest below us on this thread goes on
            return;
        }
    }
    try {
        if (auto manager = TransactionManagerFactory::getFactory()->findInstance(source)) {
            sendNextRequest(manager->getTransport());
        }
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Could not replay persistent request %s", e.what());
    }
}

void PersistentRequestManagerImp::replayDropped(std::uint64_t generation) {
    std::lock_guard<CMutex> guard(queueMutex_);
    if (generation_ == generation) sending_ = false;
}

void PersistentRequestManagerImp::notifyListeners(const std::shared_ptr<TransactionResult>& result) {
    std::vector<std::shared_ptr<TransactionCallback>> listeners;
    {
        std::lock_guard<CMutex> guard(queueMutex_);
        listeners = listeners_;
    }
    for (const auto& listener : listeners) {
        try {
            listener->processResponse(result);
        } catch (const std::exception& e) {
            KXLOG_ERROR(KXConsoleCategory::LOG, "persistent listener error %s", e.what());
        } catch (...) {
            KXLOG_ERROR(KXConsoleCategory::LOG, "persistent listener error %s", "Unknown error");
        }
    }
}

void PersistentRequestManagerImp::registerPersistentListener(std::shared_ptr<TransactionCallback> listener) {
    if (!listener) return;
    std::lock_guard<CMutex> guard(queueMutex_);
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(std::move(listener));
    }
}

void PersistentRequestManagerImp::deRegisterPersistentListener(const std::shared_ptr<TransactionCallback>& listener) {
    std::vector<std::shared_ptr<TransactionCallback>> removed;  // released after the lock
    std::lock_guard<CMutex> guard(queueMutex_);
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        if (*it == listener) {
            removed.push_back(std::move(*it));
            it = listeners_.erase(it);
        } else {
            ++it;
        }
    }
}

bool PersistentRequestManagerImp::isSending() const {
    std::lock_guard<CMutex> guard(queueMutex_);
    return sending_;
}

std::vector<PersistentRequestManager::QueuedRequest> PersistentRequestManagerImp::getQueuedRequests(
    const std::string& source) const {
    std::vector<PersistentRequestManager::QueuedRequest> rows;
    if (!database_) return rows;
    std::lock_guard<CMutex> guard(queueMutex_);
    SqliteStatementHandler select(*database_, persistentQueueListSql(!source.empty()));
    if (!source.empty()) persistentQueueBindText(select, 1, source);
    while (sqlite3_step(select) == SQLITE_ROW) {
        PersistentRequestManager::QueuedRequest row;
        row.requestKey = persistentQueueColumnText(select, 0);
        row.createTimeStamp = sqlite3_column_int64(select, 1);
        row.source = persistentQueueColumnText(select, 2);
        row.type = persistentQueueColumnText(select, 3);
        row.cookie = persistentQueueColumnText(select, 4);
        rows.push_back(std::move(row));
    }
    return rows;
}

PersistentRequestManager::PersistentRequestManager(std::shared_ptr<SqliteDatabase> database)
    : imp_(PersistentRequestManagerImp::create(std::move(database))) {}

PersistentRequestManager::~PersistentRequestManager() = default;

void PersistentRequestManager::addToQueue(std::shared_ptr<const Request> request, const TransportInterface& transport) {
    if (imp_) imp_->addToQueue(request, transport);
}

void PersistentRequestManager::removeFromQueue(std::shared_ptr<const Request> request,
                                               const TransportInterface& transport) {
    if (imp_) imp_->removeFromQueue(request, transport);
}

void PersistentRequestManager::sendNextRequest(const TransportInterface& transport) {
    if (imp_) imp_->sendNextRequest(transport);
}

void PersistentRequestManager::removeAllFromQueue() {
    if (imp_) imp_->removeAllFromQueue();
}

void PersistentRequestManager::registerPersistentListener(std::shared_ptr<TransactionCallback> listener) {
    if (imp_) imp_->registerPersistentListener(std::move(listener));
}

void PersistentRequestManager::deRegisterPersistentListener(std::shared_ptr<TransactionCallback> listener) {
    if (imp_) imp_->deRegisterPersistentListener(listener);
}

bool PersistentRequestManager::isSending() const {
    return imp_ ? imp_->isSending() : false;
}

std::vector<PersistentRequestManager::QueuedRequest> PersistentRequestManager::getQueuedRequests(
    const std::string& source) const {
    return imp_ ? imp_->getQueuedRequests(source) : std::vector<QueuedRequest>{};
}
