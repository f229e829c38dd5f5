#include "src/transport/appframe/TransactionManagerFactory.h"

#include <utility>

#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/transport/appframe/PersistentRequestManager.h"
#include "src/transport/appframe/Cache.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransportInterface.h"

namespace {

// The process's factory. The mutex guards the pointer only (creation included, so two threads
// asking first at once make one factory); it is never held while a factory is used.
std::mutex& transactionFactorySlotMutex() {
    static std::mutex mutex;
    return mutex;
}

// Never destroyed: a reply handled on a pool thread while the process exits still finds the
// factory (and its managers) alive instead of one that the exit handlers freed under it.
std::shared_ptr<TransactionManagerFactory>& transactionFactorySlot() {
    static auto* factory = new std::shared_ptr<TransactionManagerFactory>();
    return *factory;
}

}  // namespace

std::shared_ptr<TransactionManagerFactory> TransactionManagerFactory::getFactory() {
    std::lock_guard<std::mutex> guard(transactionFactorySlotMutex());
    auto& slot = transactionFactorySlot();
    if (!slot) {
        auto queue = std::make_shared<PersistentRequestManager>(DatabaseManager::getDatabase(DatabaseManager::PERSISTENT_DB));
        auto cache = std::make_shared<Cache>(DatabaseManager::getDatabase(DatabaseManager::CACHE_DB));
        slot = std::make_shared<TransactionManagerFactory>(std::move(queue), std::move(cache));
    }
    return slot;
}

void TransactionManagerFactory::replaceFactoryForTesting(std::shared_ptr<TransactionManagerFactory> factory) {
    std::shared_ptr<TransactionManagerFactory> previous;
    {
        std::lock_guard<std::mutex> guard(transactionFactorySlotMutex());
        previous = std::exchange(transactionFactorySlot(), std::move(factory));
    }
}

TransactionManagerFactory::TransactionManagerFactory(std::shared_ptr<PersistentRequestManager> persistentQueue,
                                                     std::shared_ptr<Cache> cache)
    : persistentQueue_(std::move(persistentQueue)), cache_(std::move(cache)) {}

TransactionManagerFactory::~TransactionManagerFactory() = default;

void TransactionManagerFactory::createInstance(std::unique_ptr<TransportInterface> owned) {
    if (owned == nullptr) throw KXException("createInstance called with null TransportInterface");
    const std::string serverType = owned->getServerType();
    auto alreadyRegistered = [&] {
        for (const auto& manager : managers_) {
            if (manager->getTransport().getServerType() == serverType) return true;
        }
        return false;
    };
    {
        std::lock_guard<std::mutex> guard(managersMutex_);
        if (alreadyRegistered()) return;  // the given transport goes with `owned`, outside the lock
    }
    // Made outside the lock: the manager starts its transport, which is not ours to run under it.
    auto manager = std::make_shared<TransactionManager>(std::move(owned), persistentQueue_, cache_);
    std::shared_ptr<TransactionManager> redundant;  // released after the lock
    {
        std::lock_guard<std::mutex> guard(managersMutex_);
        if (alreadyRegistered()) {
            redundant = std::move(manager);  // another thread registered the same server type meanwhile
        } else {
            managers_.push_back(std::move(manager));
        }
    }
}

void TransactionManagerFactory::deleteAllInstances() {
    std::vector<std::shared_ptr<TransactionManager>> dropped;
    {
        std::lock_guard<std::mutex> guard(managersMutex_);
        dropped.swap(managers_);
    }
    // The managers (and their transports) go here, outside the lock; one still delivering a reply
    // on another thread lives until that delivery ends.
}

TransactionManager* TransactionManagerFactory::getInstance() {
    std::lock_guard<std::mutex> guard(managersMutex_);
    if (managers_.empty()) throw KXException("getInstance called on unitialised TransactionManager");
    return managers_.front().get();
}

TransactionManager* TransactionManagerFactory::getInstance(const std::string& serverType) {
    std::lock_guard<std::mutex> guard(managersMutex_);
    for (const auto& manager : managers_) {
        if (manager->getTransport().getServerType() == serverType) return manager.get();
    }
    throw KXException("getInstance called on unitialised TransactionManager cannot find " + serverType);
}

std::shared_ptr<TransactionManager> TransactionManagerFactory::findInstance(const std::string& serverType) {
    std::lock_guard<std::mutex> guard(managersMutex_);
    for (const auto& manager : managers_) {
        if (manager->getTransport().getServerType() == serverType) return manager;
    }
    return nullptr;
}

std::vector<std::shared_ptr<TransactionManager>> TransactionManagerFactory::managersSnapshot() {
    std::lock_guard<std::mutex> guard(managersMutex_);
    return managers_;
}

void TransactionManagerFactory::cancelAllTransactions(std::shared_ptr<const TransactionCallback> callback) {
    for (const auto& manager : managersSnapshot()) manager->cancelTransactions(callback);
}

// Every registered manager shares the factory's cache, so the cache operations go to it once and
// do not depend on managers being registered: the wipe at log-off may run after the managers
// were deleted, and must still remove the previous user's replies.
void TransactionManagerFactory::cleanAllCache() {
    if (cache_) cache_->cleanCache(604800);
}

void TransactionManagerFactory::deleteAllCache() {
    if (cache_) cache_->cleanCache(0);
}

void TransactionManagerFactory::clearAllMemoryCache() {
    if (cache_) cache_->clearMemoryCache();
}
