/*
 * Collects factories for per-user services and passes app and screen registrations straight on to
 * the installed registrars. The factories run later, at sign-in, in the order they were added.
 * Registrars have to be set before apps and screens are added, since those registrations are not
 * kept for later delivery.
 */
#include "src/shell/core/KXAModuleRegistry.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "src/foundation/UserService/KXAUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/foundation/logging/KXConsole.h"

KXAModuleRegistry::KXAModuleRegistry() = default;

KXAModuleRegistry::~KXAModuleRegistry() = default;

void KXAModuleRegistry::addUserService(const std::string& name, UserServiceFactory factory) {
    // An empty factory is dropped without a log entry; calling an empty std::function at sign-in
    // would throw.
    if (!factory) return;
    const bool taken = std::any_of(userServices_.begin(), userServices_.end(),
                                   [&](const UserServiceEntry& entry) { return entry.name == name; });
    if (taken) {
        KXLOG_WARN(KXConsoleCategory::RUNLEVEL, "User service %s is registered already", name.c_str());
        return;
    }
    userServices_.push_back({name, std::move(factory)});
}

void KXAModuleRegistry::addAppClass(const std::string& className, KXAAppClassRegistrar::AppClass appClass) {
    if (appClasses_) appClasses_->addAppClass(className, std::move(appClass));
}

void KXAModuleRegistry::addScreenClass(const std::string& className,
                                       KXAScreenClassRegistrar::ScreenFactory factory) {
    if (screenClasses_) screenClasses_->addScreenClass(className, std::move(factory));
}

void KXAModuleRegistry::setAppClassRegistrar(std::shared_ptr<KXAAppClassRegistrar> registrar) {
    // Replaces the earlier registrar and forwards nothing added before; a null one makes later
    // registrations go nowhere.
    appClasses_ = std::move(registrar);
}

void KXAModuleRegistry::setScreenClassRegistrar(std::shared_ptr<KXAScreenClassRegistrar> registrar) {
    screenClasses_ = std::move(registrar);
}

std::vector<std::string> KXAModuleRegistry::userServiceNames() const {
    std::vector<std::string> names;
    for (const auto& entry : userServices_) names.push_back(entry.name);
    return names;
}

void KXAModuleRegistry::makeUserServices(const KXAUserSignIn& signIn, KXAUserServiceRegistry& services) const {
    for (const auto& entry : userServices_) {
        // The try sits inside the loop, so a failure costs only its own service. An exception from
        // `add` is caught and logged the same way.
        try {
            // `services` is both argument and target, so a factory can look up what the entries
            // before it added.
            services.add(entry.factory(signIn, services));
        } catch (const std::exception& e) {
            KXLOG_ERROR(KXConsoleCategory::RUNLEVEL, "User service %s could not be made: %s", entry.name.c_str(),
                        e.what());
        } catch (...) {
            KXLOG_ERROR(KXConsoleCategory::RUNLEVEL, "User service %s could not be made", entry.name.c_str());
        }
    }
}
