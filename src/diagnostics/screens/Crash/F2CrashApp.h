#pragma once

#include <memory>
#include <string>

#include "src/shell/F2App/F2App.h"

// The developer app "Crash": registers the "CRASH" command, which makes the application crash on
// purpose so that the crash bookkeeping can be exercised. Registers only in developer runs.
class F2CrashApp : public F2App {
public:
    static constexpr const char* kClassName = "F2CrashApp";

    static bool shouldRegister(F2UserContext& userContext);
    explicit F2CrashApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

    bool shouldRegisterWithUserContext(F2UserContext& userContext) const override { return shouldRegister(userContext); }
    std::string name() const override { return kF2AppNameCrash; }
    std::string userDescription() const override { return "Crash"; }
    void setup() override;
};
