#pragma once

#include <memory>
#include <string>

#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/F2App/F2App.h"

class F2Segue;

// The TV channel's live stream ("TV"), from the launcher or the command "TV".
class F2KestrolanTVApp : public F2App {
public:
    static constexpr const char* kClassName = "F2KestrolanTVApp";

    explicit F2KestrolanTVApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

    std::string name() const override { return kF2AppNameKestrolanTV; }
    std::string userDescription() const override { return "TV"; }
    std::string menuIconName() const override { return "tv"; }
    std::string settingsDescriptionPListFileName() const override { return "F2KTVSettingsDescription"; }
    std::shared_ptr<F2Segue> launchSegue() override;
    std::shared_ptr<F2AppStackController> createAppStack() override;
    void setup() override;
};

// "TV" opens the stream.
class F2KTVCommandParser : public F2CommandParser {
public:
    explicit F2KTVCommandParser(const std::shared_ptr<F2UserContext>& userContext);
    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;
};
