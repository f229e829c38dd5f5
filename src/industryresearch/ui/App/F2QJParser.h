#pragma once

#include <memory>

#include "src/shell/Commands/F2CommandParser.h"

// "QJ" commands: a command whose text reads as an industry-research link opens that place; any
// other "QJ" command opens the app at its sector list.
class F2QJParser : public F2CommandParser {
public:
    static std::shared_ptr<F2QJParser> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    using F2CommandParser::F2CommandParser;

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;
    std::shared_ptr<F2Segue> segueForCommandLandingMode(const std::shared_ptr<F2Command>& command, std::uint32_t landingMode) override;
};
