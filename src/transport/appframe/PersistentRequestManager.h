#pragma once

#include <memory>
#include <string>
#include <vector>

class PersistentRequestManagerImp;
class Request;
class SqliteDatabase;
class TransactionCallback;
class TransportInterface;

// The persistent request queue: requests that must reach the server even if the process stops or
// the connection drops before their reply. Each is kept as a row of the table `persistentRequest`
// (persistentDb.sql) from its start until a reply arrives, and what is left is replayed one
// request at a time, oldest first, each time the transport is up again after login
// (TransactionManager::onTransportConnected). One queue per process, shared by every manager.
//
// A replay is started through the transaction manager registered under the row's source, as a
// PersistentRequest rebuilt from the row; its result deletes the row (unless it is a connection
// error, which leaves the row for the next replay) and starts the next replay. Listeners receive
// the results of replays. A replay whose transaction ends without any result (its manager deleted
// at log-off, a start that failed) no longer blocks the queue: the next sendNextRequest replays it.
//
// Thread-safe. The queue's own lock is never held while it calls anything outside the queue (see
// PersistentRequestManager.cpp), so any caller may hold its own locks when it calls in. Database
// failures to prepare a statement raise DatabaseAccessException to the caller; failed steps are
// logged and otherwise ignored. The operations the manager calls are virtual so that a test can
// stand in for the queue behind the same interface.
class PersistentRequestManager {
public:
    // One row as stored, for inspection (diagnostics, tests).
    struct QueuedRequest {
        std::string requestKey;
        long long createTimeStamp = 0;
        std::string source;
        std::string type;
        std::string cookie;
    };

    // Over an open database whose schema holds the table `persistentRequest`. The file is made
    // readable by its owner only.
    explicit PersistentRequestManager(std::shared_ptr<SqliteDatabase> database);
    virtual ~PersistentRequestManager();
    PersistentRequestManager(const PersistentRequestManager&) = delete;
    PersistentRequestManager& operator=(const PersistentRequestManager&) = delete;

    // Writes the request as a row (taking the place of a row with the same key and source).
    virtual void addToQueue(std::shared_ptr<const Request> request, const TransportInterface& transport);
    // Deletes the row of the request's key and the transport's source.
    virtual void removeFromQueue(std::shared_ptr<const Request> request, const TransportInterface& transport);
    // Replays the oldest row of the transport's source unless a replay is already on its way.
    virtual void sendNextRequest(const TransportInterface& transport);

    // Deletes every row of every source (the wipe at log-off).
    void removeAllFromQueue();
    // Listeners of replay results, in registration order, each object at most once. They are
    // called on the thread that delivers the result, with no lock of the queue held.
    void registerPersistentListener(std::shared_ptr<TransactionCallback> listener);
    void deRegisterPersistentListener(std::shared_ptr<TransactionCallback> listener);

    // Whether a replay is on its way and has had no result yet.
    bool isSending() const;
    // The rows of one source (every source when empty), in replay order.
    std::vector<QueuedRequest> getQueuedRequests(const std::string& source = {}) const;

protected:
    // For test doubles that keep no database.
    PersistentRequestManager() = default;

private:
    std::shared_ptr<PersistentRequestManagerImp> imp_;
};
