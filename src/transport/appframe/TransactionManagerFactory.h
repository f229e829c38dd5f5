#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Cache;
class PersistentRequestManager;
class TransactionCallback;
class TransactionManager;
class TransportInterface;

// The process-wide pieces every transaction manager shares: the persistent request queue, the
// response cache and the registered managers (in creation order). One factory per process, made
// at the first getFactory and never destroyed. The managers are read from any thread (reply
// threads find their manager by server type) and changed by the sign-in run level; one lock
// guards them.
class TransactionManagerFactory {
public:
    // Made at the first call (once, whichever thread asks first) over the databases PERSISTENT_DB
    // and CACHE_DB.
    static std::shared_ptr<TransactionManagerFactory> getFactory();
    // Tests only: makes `factory` the process's factory (an empty pointer: the next getFactory
    // makes a new one over the databases).
    static void replaceFactoryForTesting(std::shared_ptr<TransactionManagerFactory> factory);

    TransactionManagerFactory(std::shared_ptr<PersistentRequestManager> persistentQueue, std::shared_ptr<Cache> cache);
    ~TransactionManagerFactory();
    TransactionManagerFactory(const TransactionManagerFactory&) = delete;
    TransactionManagerFactory& operator=(const TransactionManagerFactory&) = delete;

    // Registers a manager for the transport (taking ownership). A null transport raises
    // KXException; a transport whose server type already has a manager is deleted, nothing else changes.
    void createInstance(std::unique_ptr<TransportInterface> transport);
    // Drops every manager (their transactions end without results).
    void deleteAllInstances();

    // Raise KXException when there is no such manager (see TransactionManager::getInstance).
    TransactionManager* getInstance();
    TransactionManager* getInstance(const std::string& serverType);
    // The manager of that server type kept alive for the caller, or empty. Replies use it so that
    // a manager deleted meanwhile by the sign-in run level stays valid until the delivery ends.
    std::shared_ptr<TransactionManager> findInstance(const std::string& serverType);

    void cancelAllTransactions(std::shared_ptr<const TransactionCallback> callback);
    // Deletes stored replies not read for 7 days.
    void cleanAllCache();
    // Deletes every stored reply (the memory map is not touched).
    void deleteAllCache();
    // Empties the memory map of the cache.
    void clearAllMemoryCache();

    const std::shared_ptr<PersistentRequestManager>& getPersistentRequestManager() const { return persistentQueue_; }
    const std::shared_ptr<Cache>& getCache() const { return cache_; }

private:
    std::vector<std::shared_ptr<TransactionManager>> managersSnapshot();

    std::shared_ptr<PersistentRequestManager> persistentQueue_;
    std::shared_ptr<Cache> cache_;
    std::mutex managersMutex_;  // guards managers_
    std::vector<std::shared_ptr<TransactionManager>> managers_;
};
