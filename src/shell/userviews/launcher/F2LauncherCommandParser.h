#pragma once

#include <memory>

#include "src/shell/Commands/F2CommandParser.h"

// Parses the log-off command "OFF" into the log-off segue, which asks before logging off.
class F2LauncherCommandParser : public F2CommandParser {
public:
    static constexpr const char* kLogOffMnemonic = "OFF";
    static constexpr const char* kLogOffQuestion = "Are you sure you want to log out?";

    explicit F2LauncherCommandParser(std::weak_ptr<F2UserContext> userContext);

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;
    static std::shared_ptr<F2Segue> logOffSegue();
};
