#pragma once

#include <memory>
#include <string>

#include "src/shell/F2App/F2App.h"

class F2Segue;

// The Info app: one screen, on the pad a form sheet over the screen that launched it. No
// command, no settings page.
class F2InfoApp : public F2App {
public:
    static constexpr const char* kClassName = "F2InfoApp";

    explicit F2InfoApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

    std::string name() const override { return kF2AppNameInfo; }
    std::string userDescription() const override { return "Info"; }
    std::string menuIconName() const override { return "info"; }
    std::shared_ptr<F2Segue> launchSegue() override;
};
