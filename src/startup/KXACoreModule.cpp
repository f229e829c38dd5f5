/*
 * Registers the per-user services of the layers below the shell as named makers, which the
 * registry calls with the sign-in and the services made so far. The makers depend on each other:
 * the key store comes from the queue owner, and the key-value store, the chart-bar cache and the
 * documents look up the key store, so each registration has to stay below the ones it looks up. A
 * maker that cannot build its object still returns a service around null. That works because the
 * wipes here do not need the object: they call static functions or, for the sign-in record, open
 * the store themselves.
 */
#include "src/startup/KXACoreModule.h"

#include <exception>
#include <memory>

#include "src/datacore/TarvoKey/Store.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/dataservices/TarvoTick/KXATarvoTickManager.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/foundation/UserService/KXAFunctionUserService.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/foundation/kxlib/KXFileManager.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/shell/core/KXAUserSignIn.h"

namespace {

using QueueOwnerService = KXAObjectUserService<KXATarvoManager>;
using KeyStoreService = KXAObjectUserService<Tarvo::Key::Store>;

// The object a maker builds, or null (logged) when it throws: the service still comes, so that
// its wipe runs at log-off.
template <typename T, typename Make>
std::shared_ptr<T> coreServiceObject(const char* name, Make make) {
    // Only std::exception and its descendants are turned into null; anything else thrown by the
    // maker passes through to the caller.
    try {
        return make();
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::RUNLEVEL, "User service %s has nothing to run: %s", name, e.what());
    }
    return nullptr;
}

// Gives the key store to the services made after it, or null in three cases: no such service was
// made yet, it was made around null, or its store is still locked. Callers need no lock check of
// their own.
std::shared_ptr<Tarvo::Key::Store> unlockedKeyStore(const KXAUserServiceRegistry& earlier) {
    const auto service = earlier.find<KeyStoreService>();
    const auto store = service ? service->object() : nullptr;
    return store && !store->isLocked() ? store : nullptr;
}

}  // namespace

void registerCoreModule(KXAModuleRegistry& modules) {
    // Its wipe comes after the log-off has cleared the session secret by the user's name (the
    // record names the user, so it goes after everything that needs the name).
    modules.addUserService("sign-in record", [](const KXAUserSignIn& signIn, const KXAUserServiceRegistry&) {
        // Without a transport the service holds null, and its wipe then works on a store it opens
        // itself.
        return KXAObjectUserService<TarvoTransportUserStore>::create(
            "sign-in record", signIn.transport ? signIn.transport->userStore() : nullptr,
            {.wipe = [](TarvoTransportUserStore* store) {
                // `fresh` is opened only when the service has no store, and it owns that store
                // until both clears are done. Exactly one of the two pointers is set, so the
                // dereference below has an object either way.
                const auto fresh = store ? nullptr : TarvoTransportUserStore::store();
                auto& record = store ? *store : *fresh;
                record.clearLastUser();
                record.clearTtl();
            }},
            KXAWipeStage::SignInRecord);
    });

    modules.addUserService("synced queues", [](const KXAUserSignIn& signIn, const KXAUserServiceRegistry&) {
        auto owner = coreServiceObject<KXATarvoManager>("synced queues", [&] {
            return signIn.transport
                       ? KXATarvoManager::create(signIn.userUuid, signIn.username, signIn.transport, signIn.keyStore)
                       : nullptr;
        });
        // Start and stop take a reference because they need a live owner; the wipe takes a pointer
        // because it also runs when the owner is null.
        return QueueOwnerService::create("synced queues", owner,
                                         {.start = [](KXATarvoManager& o) { o.start(); },
                                          .stop = [](KXATarvoManager& o) { o.stop(); },
                                          .wipe = [](KXATarvoManager* o) {
                                              // Nothing of it may be opening while the files go.
                                              if (o) o->stop();
                                              // Static, so the files of an earlier session go even
                                              // if this sign-in had no transport or the owner
                                              // failed to build.
                                              KXATarvoManager::wipeAllFiles();
                                          }});
    });

    modules.addUserService("key store", [](const KXAUserSignIn&, const KXAUserServiceRegistry& earlier) {
        const auto owner = earlier.find<QueueOwnerService>();
        auto store = owner && owner->object() ? owner->object()->keyStore() : nullptr;
        // A failed unlock is logged but the store is kept in the service. Later makers then get
        // null from unlockedKeyStore: the key-value store and the documents go without an object,
        // while the chart-bar cache is still created, with a null key store.
        if (store && store->isLocked() && !store->unlock()) {
            KXLOG_ERROR(KXConsoleCategory::RUNLEVEL, "The key store could not be unlocked");
        }
        return KeyStoreService::create("key store", store,
                                       {.stop = [](Tarvo::Key::Store& s) { s.lock(); },
                                        .wipe = [](Tarvo::Key::Store*) { Tarvo::Key::Store::wipeFiles(); }});
    });

    modules.addUserService("key-value store", [](const KXAUserSignIn&, const KXAUserServiceRegistry& earlier) {
        auto store = coreServiceObject<F2KeyValueStore>("key-value store", [&]() -> std::shared_ptr<F2KeyValueStore> {
            auto keyStore = unlockedKeyStore(earlier);
            return keyStore ? F2KeyValueStore::create(keyStore) : nullptr;
        });
        return KXAObjectUserService<F2KeyValueStore>::create(
            "key-value store", store, {.wipe = [](F2KeyValueStore*) { F2KeyValueStore::wipeData(); }},
            KXAWipeStage::KeyValueStore);
    });

    modules.addUserService("key-value databases", [](const KXAUserSignIn& signIn, const KXAUserServiceRegistry&) {
        // Copied out of the sign-in because the wipe runs at log-off, long after this maker and
        // its reference argument are gone.
        const auto owner = signIn.userUuid;
        return KXAFunctionUserService::create(
            "key-value databases", {.wipe = [owner] { F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(owner); }},
            KXAWipeStage::KeyValueDatabases);
    });

    modules.addUserService("chart-bar cache", [](const KXAUserSignIn& signIn, const KXAUserServiceRegistry& earlier) {
        auto holder = coreServiceObject<KXATarvoTickManager>("chart-bar cache", [&] {
            return signIn.transport
                       ? KXATarvoTickManager::create(signIn.userUuid, signIn.transport, unlockedKeyStore(earlier))
                       : nullptr;
        });
        return KXAObjectUserService<KXATarvoTickManager>::create(
            "chart-bar cache", holder, {.wipe = [](KXATarvoTickManager*) { KXATarvoTickManager::wipeAllFiles(); }});
    });

    modules.addUserService("documents", [](const KXAUserSignIn& signIn, const KXAUserServiceRegistry& earlier) {
        // The return type is spelled out because the body returns both nullptr and a shared
        // pointer, which would not deduce to one type.
        auto manager = coreServiceObject<KXAResearchManager>("documents", [&]() -> std::shared_ptr<KXAResearchManager> {
            auto keyStore = unlockedKeyStore(earlier);
            if (!keyStore || !signIn.transport) return nullptr;
            return KXAResearchManager::create(signIn.userUuid, signIn.transport, keyStore);
        });
        return KXAObjectUserService<KXAResearchManager>::create(
            "documents", manager, {.wipe = [](KXAResearchManager*) { KXAResearchManager::wipeAllFiles(); }});
    });

    modules.addUserService("documents folder", [](const KXAUserSignIn&, const KXAUserServiceRegistry&) {
        // There is no object to hold here: the service exists for its wipe alone, and the wipe
        // stage places it among the others.
        return KXAFunctionUserService::create("documents folder", {.wipe = [] { KXFileManager::wipeDocuments(); }},
                                              KXAWipeStage::Documents);
    });
}
