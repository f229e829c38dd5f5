#pragma once

#include "src/shell/F2App/F2App.h"

// The launcher as a feature app: its name is the menu's, and its only command is the log-off.
class F2LauncherApp : public F2App {
public:
    static constexpr const char* kClassName = "F2LauncherApp";
    using F2App::F2App;

    std::string name() const override;
    std::string userDescription() const override;
    void setup() override;
};
