#pragma once

#include <memory>
#include <string>

#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/F2App/F2App.h"

class F2Segue;

// The restaurant guide "Zivu", on the phone only; its setup registers the "ZIVU" command. Main
// thread only.
class F2ZivuApp : public F2App {
public:
    static constexpr const char* kClassName = "F2ZivuApp";
    static constexpr const char* kBundleName = "F2ZivuApp.bundle";

    explicit F2ZivuApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

    static bool shouldRegister(F2UserContext& userContext);
    bool shouldRegisterWithUserContext(F2UserContext& userContext) const override { return shouldRegister(userContext); }
    // "F2ZivuApp.bundle" (launcher icons, the screens' layouts, the pins before system version 7),
    // made once on first use.
    static std::shared_ptr<R2EzoBundle> appBundle();
    std::shared_ptr<R2EzoBundle> bundle() const override { return appBundle(); }
    std::string name() const override { return kF2AppNameZivu; }
    std::string userDescription() const override { return "Zivu"; }
    std::shared_ptr<F2LaunchIconView> createLaunchIconView() override;
    std::shared_ptr<F2Segue> launchSegue() override;
    void setup() override;
};

// "ZIVU" alone opens the guide; "ZIVU REST# <id>" opens that restaurant (any case). Nothing else.
class F2ZivuParser : public F2CommandParser {
public:
    static constexpr const char* kMnemonic = "ZIVU";
    explicit F2ZivuParser(const std::shared_ptr<F2UserContext>& userContext);

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;
};

class F2ZivuSegue {
public:
    F2ZivuSegue() = delete;
    // The search screen, pushed only when the guide's stack was never set up.
    static std::shared_ptr<F2Segue> launch();
    // That restaurant's screen, alone above the stack's root; on a guide never shown before, the
    // stack's only screen.
    static std::shared_ptr<F2Segue> restaurantWithId(const std::string& restId);
};
