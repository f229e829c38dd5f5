#pragma once

#include <memory>
#include <string>

#include "src/shell/F2App/F2App.h"

// "Portfolios": the user's portfolios and their holdings, server-defined views on application 154.
// Every user gets it, on the phone and the pad; its setup registers "PRT" and the index movers'
// "IMOV". No per-user service: its options live in the key-value store, which the core wipes.
class F2PRTApp : public F2App {
public:
    static constexpr const char* kClassName = "F2PRTApp";
    static constexpr const char* kUserDescription = "Portfolios";
    static constexpr const char* kMenuIconName = "portfolio";

    using F2App::F2App;

    std::string name() const override { return kF2AppNamePRT; }
    std::string userDescription() const override { return kUserDescription; }
    std::string menuIconName() const override { return kMenuIconName; }
    std::shared_ptr<F2Segue> launchSegue() override;
    std::shared_ptr<F2AppStackController> createAppStack() override;
    void setup() override;
};
