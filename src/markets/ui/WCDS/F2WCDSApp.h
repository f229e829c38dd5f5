#pragma once

#include <memory>
#include <string>

#include "src/shell/F2App/F2App.h"

// "WCDS": opens the world credit default swaps component of the monitor service directly. No
// launcher list names it; its screen is also reached from the markets list and by "WCDS" typed.
class F2WCDSApp : public F2App {
public:
    static constexpr const char* kClassName = "F2WCDSApp";
    static constexpr const char* kComponentID = "WCDS";

    explicit F2WCDSApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

    std::string name() const override { return kF2AppNameWCDS; }
    std::string userDescription() const override { return "WCDS"; }
    std::string menuIconName() const override { return "WCDS"; }
    std::shared_ptr<F2Segue> launchSegue() override;
    std::shared_ptr<F2AppStackController> createAppStack() override;
};
