#pragma once

#include <memory>
#include <string>

#include "src/shell/F2App/F2App.h"

// The Terminal app of the tablet: a remote session to the user's desktop terminal, opened from
// the launcher only (no command). Its launch segue shows F2CitrixLaunchController, which runs the
// login and the session. Main thread only.
class F2CitrixApp : public F2App {
public:
    static constexpr const char* kClassName = "F2CitrixApp";
    static constexpr const char* kBundleName = "F2CitrixApp.bundle";

    explicit F2CitrixApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

    // Only on a tablet.
    static bool shouldRegister(F2UserContext& userContext);
    bool shouldRegisterWithUserContext(F2UserContext& userContext) const override { return shouldRegister(userContext); }
    // "F2CitrixApp.bundle", made once.
    static std::shared_ptr<R2EzoBundle> appBundle();
    std::shared_ptr<R2EzoBundle> bundle() const override { return appBundle(); }
    std::string name() const override { return kF2AppNameCitrix; }
    std::string userDescription() const override { return "Terminal"; }
    std::shared_ptr<F2LaunchIconView> createLaunchIconView() override;
    std::shared_ptr<F2Segue> launchSegue() override;
    std::shared_ptr<F2AppStackController> createAppStack() override;
};
