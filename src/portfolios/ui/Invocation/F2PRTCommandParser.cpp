/*
 * Maps the PRT mnemonic to the same launch segue that the app itself uses.
 */
#include "src/portfolios/ui/Invocation/F2PRTCommandParser.h"

#include "src/portfolios/ui/Invocation/F2PRTSegue.h"
#include "src/shell/core/Commands/F2Command.h"

F2PRTCommandParser::F2PRTCommandParser(const std::shared_ptr<F2UserContext>& userContext)
    : F2CommandParser(userContext, std::vector<std::string>{kMnemonic}) {}

bool F2PRTCommandParser::canParseCommand(const F2Command& command) { return command.hasAnyMnemonic(supportedMnemonics()); }

std::shared_ptr<F2Segue> F2PRTCommandParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    // Tests the mnemonic again, so a call without `canParseCommand` first gets null for a foreign
    // or null command.
    if (!command || !command->hasAnyMnemonic(supportedMnemonics())) return nullptr;
    return F2PRTSegue::launchSegue();
}
