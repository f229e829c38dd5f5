#pragma once

#include <memory>

#include "src/chat/factories/IZQFactory.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"

class F2SettingsStore;
class TransactionManager;

// The chat core of one user, built on first use: the command queue, the transaction adapter over
// the gateway's transaction manager, the connection requester, the session factory and the
// connection manager (which starts the command pump). Resolving is safe from any thread.
class F2ZQFactory : public IZQFactory {
public:
    // Uses the transaction manager of the signed-in gateway transport.
    static std::shared_ptr<IZQFactory> create(std::shared_ptr<F2SettingsStore> settingsStore,
                                              const std::shared_ptr<IZQNotifier>& notifier);
    static std::shared_ptr<IZQFactory> create(TransactionManager* transactionManager,
                                              std::shared_ptr<F2SettingsStore> settingsStore,
                                              const std::shared_ptr<IZQNotifier>& notifier);
    F2ZQFactory(TransactionManager* transactionManager, std::shared_ptr<F2SettingsStore> settingsStore,
                std::shared_ptr<IZQNotifier> notifier);

    std::shared_ptr<ZQConnectionManager> resolveZQConnectionManager() override;
    std::shared_ptr<IZQSettingsProvider> resolveZQSettingsProvider() override;
    std::shared_ptr<IZQNotifier> resolveZQNotifier() override { return notifier_; }

private:
    TransactionManager* transactionManager_;
    std::shared_ptr<F2SettingsStore> settingsStore_;
    std::shared_ptr<IZQNotifier> notifier_;
    std::shared_ptr<IZQSettingsProvider> settingsProvider_;
    std::shared_ptr<ZQConnectionManager> connectionManager_;
    CMutex lock_{true};  // guards the two lazily built members
};
