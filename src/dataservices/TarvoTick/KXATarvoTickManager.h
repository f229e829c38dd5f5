#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/foundation/Object.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

class TarvoTransport;

namespace Tarvo::Key {
class Store;
}
namespace Tarvo::Tick {
class Manager;
}

// The signed-in user's holder of the chart-bar cache. It opens the cache under the user's key
// store when made; when the store cannot be unlocked then, it tries again each time the transport
// starts running (it is a transport state observer), and `manager` stays empty until it works.
// Made with an unlocked `keyStore` of that user (the one the queue owner opened), the first try
// takes it instead of opening the key database again.
class KXATarvoTickManager : public platform::Object, public TarvoTransportStateRunningObserver {
public:
    static std::shared_ptr<KXATarvoTickManager> create(std::int64_t userUuid, std::shared_ptr<TarvoTransport> transport,
                                                       const std::shared_ptr<Tarvo::Key::Store>& keyStore = nullptr);

    struct Passkey;
    KXATarvoTickManager(const Passkey&, std::int64_t userUuid, std::shared_ptr<TarvoTransport> transport);
    ~KXATarvoTickManager() override;

    // The user's cache, or empty when there is none.
    std::shared_ptr<Tarvo::Tick::Manager> manager() const;

    // Removes the chart-bar cache files of every user (at log-off).
    static void wipeAllFiles();

    void runningStateDidStart() override;

private:
    void setUp(const std::shared_ptr<Tarvo::Key::Store>& unlocked = nullptr);

    const std::int64_t userUuid_;
    const std::weak_ptr<TarvoTransport> transport_;
    mutable std::mutex managerMutex_;  // guards manager_
    std::shared_ptr<Tarvo::Tick::Manager> manager_;
};

struct KXATarvoTickManager::Passkey {
private:
    Passkey() = default;
    friend class KXATarvoTickManager;
};
