/*
 * Gives the refusing defaults of a parser: one that overrides nothing accepts no command and
 * yields no segue.
 */
#include "src/shell/Commands/F2CommandParser.h"

F2CommandParser::F2CommandParser(std::weak_ptr<F2UserContext> userContext, std::vector<std::string> supportedMnemonics)
    : userContext_(std::move(userContext)), supportedMnemonics_(std::move(supportedMnemonics)) {}

F2CommandParser::~F2CommandParser() = default;

bool F2CommandParser::canParseCommand(const F2Command& command) {
    (void)command;
    return false;
}

std::shared_ptr<F2Segue> F2CommandParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    (void)command;
    return nullptr;
}

std::shared_ptr<F2Segue> F2CommandParser::segueForCommandLandingMode(const std::shared_ptr<F2Command>& command,
                                                                     std::uint32_t landingMode) {
    (void)landingMode;
    // A virtual call, so a subclass that overrides only segueForCommand has its own version run
    // for every landing mode.
    return segueForCommand(command);
}
