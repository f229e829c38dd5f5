#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/shell/core/KXAAppClassRegistrar.h"
#include "src/shell/core/KXAScreenClassRegistrar.h"

class KXAUserService;
class KXAUserServiceRegistry;
struct KXAUserSignIn;

// What a module hands to the composition root. Every module (the core layers, each feature) has
// one registration function,
//
//     void register<Name>Module(KXAModuleRegistry& modules);
//
// that adds its apps, its screens by class name and its per-user services here; the composition
// root calls them from one explicit list (src/startup/KXAModules.cpp). Nothing registers itself:
// static registrars in static libraries are dropped by the linker. docs/ARCHITECTURE.md, "Feature
// modules", has a worked example. Main thread only.
//
// Slots: apps and screens go to the registrars the composition root installs (the shell's
// registries) before it calls the list; without one they are dropped, as an unfilled slot does
// nothing. Per-user services are kept here and made for each sign-in by `makeUserServices`.
class KXAModuleRegistry {
public:
    // Makes one per-user service for a signed-in user. `earlier` holds the services made before
    // it, in list order (find the key store's owner there). It should not fail: a service whose
    // store cannot be opened still comes (with nothing to run), so that its wipe runs at log-off.
    using UserServiceFactory =
        std::function<std::shared_ptr<KXAUserService>(const KXAUserSignIn& signIn, const KXAUserServiceRegistry& earlier)>;

    KXAModuleRegistry();
    ~KXAModuleRegistry();
    KXAModuleRegistry(const KXAModuleRegistry&) = delete;
    KXAModuleRegistry& operator=(const KXAModuleRegistry&) = delete;

    // --- for registration functions ---
    // A per-user service under a unique name; a second one of the same name is ignored (logged).
    void addUserService(const std::string& name, UserServiceFactory factory);
    void addAppClass(const std::string& className, KXAAppClassRegistrar::AppClass appClass);
    void addScreenClass(const std::string& className, KXAScreenClassRegistrar::ScreenFactory factory);

    // --- for the composition root ---
    void setAppClassRegistrar(std::shared_ptr<KXAAppClassRegistrar> registrar);
    void setScreenClassRegistrar(std::shared_ptr<KXAScreenClassRegistrar> registrar);
    // The names of the per-user services, in registration order.
    std::vector<std::string> userServiceNames() const;
    // At sign-in: makes every per-user service in registration order and adds it to `services`.
    // A factory that throws is logged and skipped; the others are made.
    void makeUserServices(const KXAUserSignIn& signIn, KXAUserServiceRegistry& services) const;

private:
    struct UserServiceEntry {
        std::string name;
        UserServiceFactory factory;
    };
    std::vector<UserServiceEntry> userServices_;
    std::shared_ptr<KXAAppClassRegistrar> appClasses_;
    std::shared_ptr<KXAScreenClassRegistrar> screenClasses_;
};
