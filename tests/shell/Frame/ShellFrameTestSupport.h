/*
 * Gives the shell tests a signed-in user, a simple app and ways to register and list such apps.
 * The stored user has to be set before a context is made from it. Classes added to a registry
 * create their `TestApp` when the context asks for it, and the names of the resulting apps can
 * then be compared in order.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/UserDefaults.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"

namespace shell_frame_test {

// The signed-in user as the transport's user store keeps it.
inline void setStoredUser(std::int64_t uuid, std::int64_t firmId) {
    // These defaults are shared by the whole process: the values stay until the next call replaces
    // them, so a test that depends on the user should set it first.
    auto& defaults = platform::UserDefaults::standard();
    defaults.set("userKey", platform::Value("alice"));
    defaults.set("uuidKey", platform::Value(uuid));
    defaults.set("firmIdKey", platform::Value(firmId));
}

// An app of any name that records what is asked of it.
class TestApp : public F2App {
public:
    TestApp(const std::shared_ptr<F2UserContext>& context, std::string name, bool registers = true)
        : F2App(context), name_(std::move(name)), registers_(registers) {}

    std::string name() const override { return name_; }
    std::string userDescription() const override { return name_ + " app"; }
    bool shouldRegisterWithUserContext(F2UserContext&) const override { return registers_; }
    std::shared_ptr<F2Segue> launchSegue() override { return launch_; }
    std::string settingsDescriptionPListFileName() const override { return settingsFile_; }
    void setup() override {
        ++setups;
        // Written before the base setup, so the log shows the order in which setups began. Null
        // means no log.
        if (setupLog) setupLog->push_back(name_);
        F2App::setup();
    }
    // Not owned: the vector must outlive every setup of the app.
    std::vector<std::string>* setupLog = nullptr;  // where each setup writes the app's name

    std::shared_ptr<F2Segue> launch_;
    std::string settingsFile_;
    int setups = 0;

private:
    std::string name_;
    bool registers_;
};

// An app class whose registration test is `rule` (none: always).
inline void addTestAppClass(F2AppClassRegistry& classes, const std::string& className, const std::string& appName,
                            std::function<bool(F2UserContext&)> rule = {}) {
    // The app name is copied into the creator, which may run long after this call has returned.
    // Each run makes a new app.
    classes.addAppClass(className, {.shouldRegister = std::move(rule), .create = [appName](F2UserContext& context) {
                                        return std::static_pointer_cast<F2App>(
                                            std::make_shared<TestApp>(context.sharedContext(), appName));
                                    }});
}

inline std::vector<std::string> appNames(const std::vector<std::shared_ptr<F2App>>& apps) {
    // Keeps the order of the given apps, so a comparison also checks their order.
    std::vector<std::string> names;
    for (const auto& app : apps) names.push_back(app->name());
    return names;
}

}  // namespace shell_frame_test
