#pragma once

#include <memory>
#include <string>

#include "src/shell/F2App/F2App.h"

// The developer app "Debug": one screen, the developer menu. Registers only in developer runs
// (`kxa --developer`) and is never offered in the launcher.
class F2DebugApp : public F2App {
public:
    static constexpr const char* kClassName = "F2DebugApp";

    static bool shouldRegister(F2UserContext& userContext);
    explicit F2DebugApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

    bool shouldRegisterWithUserContext(F2UserContext& userContext) const override { return shouldRegister(userContext); }
    // Shown in the launcher only in developer runs, like its registration.
    bool isEnabled() const override;
    std::string name() const override { return kF2AppDebug; }
    std::string userDescription() const override { return "Debug"; }
    std::string menuIconName() const override { return "news"; }
    std::shared_ptr<F2Segue> launchSegue() override;
    std::shared_ptr<F2LaunchIconView> createLaunchIconView() override;
};
