/*
 * Opens the user's chart-bar cache and keeps it for others to fetch through `manager`. `setUp`
 * does the work, first from `create` and again from `runningStateDidStart` while there is no
 * cache. A failed try is logged or passed over, leaving the holder empty for the next start.
 */
#include "src/dataservices/TarvoTick/KXATarvoTickManager.h"

#include <utility>

#include "src/datacore/TarvoKey/Store.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/dataservices/TarvoTick/Manager.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

std::shared_ptr<KXATarvoTickManager> KXATarvoTickManager::create(std::int64_t userUuid,
                                                                 std::shared_ptr<TarvoTransport> transport,
                                                                 const std::shared_ptr<Tarvo::Key::Store>& keyStore) {
    auto holder = std::make_shared<KXATarvoTickManager>(Passkey(), userUuid, transport);
    // Registered before the first try, so a transport start during that try is not missed. Without
    // a transport, `setUp` returns at once.
    if (transport) transport->addStateObserver(holder);
    holder->setUp(keyStore);
    return holder;
}

KXATarvoTickManager::KXATarvoTickManager(const Passkey&, std::int64_t userUuid,
                                         std::shared_ptr<TarvoTransport> transport)
    : userUuid_(userUuid), transport_(std::move(transport)) {}

KXATarvoTickManager::~KXATarvoTickManager() = default;

std::shared_ptr<Tarvo::Tick::Manager> KXATarvoTickManager::manager() const {
    std::lock_guard guard(managerMutex_);
    return manager_;
}

void KXATarvoTickManager::wipeAllFiles() { Tarvo::Tick::Manager::wipeAllFiles(); }

void KXATarvoTickManager::runningStateDidStart() {
    if (!manager()) setUp();
}

void KXATarvoTickManager::setUp(const std::shared_ptr<Tarvo::Key::Store>& unlocked) {
    auto transport = transport_.lock();
    if (!transport) return;
    std::shared_ptr<Tarvo::Tick::Manager> made;
    try {
        // The given store is taken only when it belongs to this user and is still unlocked;
        // otherwise a new one is made.
        auto keyStore = unlocked && unlocked->ownerUuid() == userUuid_ && !unlocked->isLocked()
                            ? unlocked
                            : Tarvo::Key::Store::create(userUuid_);
        if (!keyStore->unlock()) return;
        made = Tarvo::Tick::Manager::create(userUuid_, Tarvo::Sender::create(transport), keyStore);
    } catch (const KXException& e) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Chart bar cache not available: %s", e.reason());
        return;
    }
    // The cache is built without the lock, so two tries can overlap. The first to arrive here
    // stays, and the other's is dropped.
    std::lock_guard guard(managerMutex_);
    if (!manager_) manager_ = std::move(made);
}
