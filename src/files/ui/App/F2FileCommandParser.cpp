/*
 * Turns the typed file command into a segue: the mnemonic alone launches the app, and the mnemonic
 * with "/ID" and an id launches it with that file. The privilege is looked up at each command and
 * passed to the segue; it never refuses the command here.
 */
#include "src/files/ui/App/F2FileCommandParser.h"

#include "src/files/ui/App/F2FileSegue.h"
#include "src/shell/Privileges/F2PrivilegeChecker.h"
#include "src/shell/core/Commands/F2Command.h"

F2FileCommandParser::F2FileCommandParser(const std::shared_ptr<F2UserContext>& userContext,
                                         std::weak_ptr<F2PrivilegeChecker> checker)
    : F2CommandParser(userContext, {kMnemonic}), m_checker(std::move(checker)) {}

// "FILE /ID 42" has three tokens and passes, with the id at index 2; "FILE /ID" has two and is
// refused.
bool F2FileCommandParser::isIdCommand(const F2Command& command) {
    return command.tokenCount() == 3 && command.hasTokenAtIndex("/ID", 1);
}

bool F2FileCommandParser::canParseCommand(const F2Command& command) {
    if (!command.hasAnyMnemonic(supportedMnemonics())) return false;
    return command.tokenCount() == 1 || isIdCommand(command);
}

std::shared_ptr<F2Segue> F2FileCommandParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    if (!command || !canParseCommand(*command)) return nullptr;
    const auto checker = m_checker.lock();
    // A checker that has gone counts as the privilege held, as in F2FileApp::fileEnabled.
    const bool enabled = checker ? checker->enabledWithDefault(true) : true;
    if (isIdCommand(*command)) return F2FileSegue::launchSegueWithFileId(command->tokenAtIndex(2), enabled);
    return F2FileSegue::launchSegue(enabled);
}
