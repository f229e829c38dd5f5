#pragma once

#include <string>

// One per-user service: a store, manager or cache that keeps something of the signed-in user. The
// composition root makes the services of every module at sign-in (KXAModuleRegistry), keeps them
// in a KXAUserServiceRegistry and drives them through these three calls, so that none can be
// forgotten at log-off.
//
//   start  after sign-in, in registration order: begin work (timers, observers, syncing).
//   stop   at log-off, in reverse order: end work. Files stay, for the next sign-in.
//   wipe   at log-off with wipe, after every service stopped: remove every file, database and
//          keychain item the service keeps for users, whether or not it could open its store this
//          session. A wipe that fails throws; the registry logs it and wipes the others.
//
// Called on the main thread.
//
// Where a service's wipe falls in the log-off's wipe, in this order (the log-off runs its own steps
// between them, docs/startup.md): the user's settings store first; then the stores that keep the
// user's data (queues, keys, caches, documents), where most services belong; the per-user
// key-value databases; the stored sign-in; the documents folder last.
enum class KXAWipeStage { KeyValueStore, Stores, KeyValueDatabases, SignInRecord, Documents };
inline constexpr KXAWipeStage kKXAWipeStages[] = {KXAWipeStage::KeyValueStore, KXAWipeStage::Stores,
                                                   KXAWipeStage::KeyValueDatabases, KXAWipeStage::SignInRecord,
                                                   KXAWipeStage::Documents};

class KXAUserService {
public:
    virtual ~KXAUserService() = default;

    // Names the service in log lines ("key-value store").
    virtual std::string userServiceName() const = 0;
    virtual void start() {}
    virtual void stop() {}
    virtual void wipe() = 0;
    virtual KXAWipeStage wipeStage() const { return KXAWipeStage::Stores; }
};
