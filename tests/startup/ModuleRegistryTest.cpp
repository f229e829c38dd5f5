/*
 * Checks how a KXAModuleRegistry turns registrations into user services and hands screen classes
 * on. One test registers factories under names, runs them for a single sign-in, then compares the
 * registry's own name list with the services that came out. The other installs a recording
 * registrar partway through to see which screen classes reach it.
 */
#include "src/shell/core/KXAModuleRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/foundation/UserService/KXAFunctionUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/shell/core/KXAUserSignIn.h"

namespace {

std::shared_ptr<KXAUserService> named(const std::string& name) { return KXAFunctionUserService::create(name, {}); }

// Reads each service's own name, which need not be the one it was registered under: "keys" yields
// "keys of alice".
std::vector<std::string> names(const KXAUserServiceRegistry& services) {
    std::vector<std::string> all;
    for (const auto& service : services.services()) all.push_back(service->userServiceName());
    return all;
}

class RecordingScreens : public KXAScreenClassRegistrar {
public:
    void addScreenClass(const std::string& className, ScreenFactory) override { classes.push_back(className); }
    std::vector<std::string> classes;
};

TEST(ModuleRegistryTest, ServicesAreMadeInOrderOncePerNameAndAFailingFactoryIsSkipped) {
    KXAModuleRegistry modules;
    modules.addUserService("keys", [](const KXAUserSignIn& signIn, const KXAUserServiceRegistry&) {
        return named("keys of " + signIn.username);
    });
    // The return type is spelled out because a lambda that only throws would deduce void.
    modules.addUserService("broken", [](const KXAUserSignIn&, const KXAUserServiceRegistry&) -> std::shared_ptr<KXAUserService> {
        throw std::runtime_error("no disk");
    });
    modules.addUserService("keys", [](const KXAUserSignIn&, const KXAUserServiceRegistry&) { return named("twice"); });
    modules.addUserService("cache", [](const KXAUserSignIn&, const KXAUserServiceRegistry& earlier) {
        // A later service sees the ones made before it.
        return named("cache after " + std::to_string(earlier.services().size()));
    });

    KXAUserServiceRegistry services;
    modules.makeUserServices({.userUuid = 7, .username = "alice"}, services);
    // "broken" keeps its place although its factory throws; the second "keys" adds no name, and
    // its factory's "twice" never appears below.
    EXPECT_EQ(modules.userServiceNames(), (std::vector<std::string>{"keys", "broken", "cache"}));
    // "cache" counts 1 because only the "keys" service was in the registry when its factory ran.
    EXPECT_EQ(names(services), (std::vector<std::string>{"keys of alice", "cache after 1"}));
}

TEST(ModuleRegistryTest, ScreensReachTheInstalledSlotAndGoNowhereWithout) {
    KXAModuleRegistry modules;
    // With no registrar installed the name is dropped, not held back for the one set below.
    modules.addScreenClass("F2EarlyController", [] { return nullptr; });
    auto screens = std::make_shared<RecordingScreens>();
    modules.setScreenClassRegistrar(screens);
    modules.addScreenClass("F2NewsController", [] { return nullptr; });
    modules.addAppClass("F2NewsApp", {});  // no app slot yet: dropped
    EXPECT_EQ(screens->classes, std::vector<std::string>{"F2NewsController"});
}

}  // namespace
