/*
 * Builds the chat core's parts on demand and hands out the same settings provider and connection
 * manager on later calls. One create() overload looks the transaction manager up by type name and
 * delegates to the other, which takes it directly. The connection manager is assembled from the
 * queue upwards, through the requesters and the session factory.
 */
#include "src/chat/factories/F2ZQFactory.h"

#include <mutex>

#include "src/chat/core/connection/ZQConnectionManager.h"
#include "src/chat/core/connection/ZQConnectionRequester.h"
#include "src/chat/core/network/pull/ZQTransactionRequester.h"
#include "src/chat/factories/F2ZQDefaultSettingsProvider.h"
#include "src/chat/factories/ZQSessionFactory.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/transport/commands/queue/CommandQueue.h"

std::shared_ptr<IZQFactory> F2ZQFactory::create(std::shared_ptr<F2SettingsStore> settingsStore,
                                                const std::shared_ptr<IZQNotifier>& notifier) {
    return create(TransactionManager::getInstance(TransactionServerRequest::TYPE_NAME), std::move(settingsStore),
                  notifier);
}

std::shared_ptr<IZQFactory> F2ZQFactory::create(TransactionManager* transactionManager,
                                                std::shared_ptr<F2SettingsStore> settingsStore,
                                                const std::shared_ptr<IZQNotifier>& notifier) {
    return std::make_shared<F2ZQFactory>(transactionManager, std::move(settingsStore), notifier);
}

// Stores its arguments and builds nothing. The transaction manager is a plain pointer that is not
// owned here, so it has to be valid still when the connection manager is first resolved.
F2ZQFactory::F2ZQFactory(TransactionManager* transactionManager, std::shared_ptr<F2SettingsStore> settingsStore,
                         std::shared_ptr<IZQNotifier> notifier)
    : transactionManager_(transactionManager), settingsStore_(std::move(settingsStore)), notifier_(std::move(notifier)) {}

std::shared_ptr<IZQSettingsProvider> F2ZQFactory::resolveZQSettingsProvider() {
    std::lock_guard guard(lock_);
    if (!settingsProvider_) settingsProvider_ = F2ZQDefaultSettingsProvider::create(settingsStore_);
    return settingsProvider_;
}

std::shared_ptr<ZQConnectionManager> F2ZQFactory::resolveZQConnectionManager() {
    // Held for the whole build, so of two threads arriving together one builds and the other
    // waits, then gets the stored manager.
    std::lock_guard guard(lock_);
    if (connectionManager_) return connectionManager_;
    // The same queue goes to the transaction requester, the session factory and the connection
    // manager.
    auto queue = CommandQueue::create();
    auto transactions = std::make_shared<ZQTransactionRequester>(transactionManager_, queue);
    auto connection = std::make_shared<ZQConnectionRequester>(transactions);
    // resolveZQSettingsProvider() locks lock_ again on this thread, so the mutex has to allow its
    // holder back in; a non-recursive one would deadlock here.
    auto sessions = std::make_shared<ZQSessionFactory>(transactions, resolveZQSettingsProvider(), queue, resolveZQNotifier());
    // Assigned last: if a step above throws, the member stays null and the next call builds
    // afresh.
    connectionManager_ = ZQConnectionManager::create(connection, sessions, queue);
    return connectionManager_;
}
