/*
 * Turns a "QJ" command into a segue by having its text read as a link and handing that link, with
 * the landing mode, to F2QJSegue. Text that gives no link falls to the default segue, which takes
 * no landing mode.
 */
#include "src/industryresearch/ui/App/F2QJParser.h"

#include "src/industryresearch/Utils/F2QJLink.h"
#include "src/industryresearch/Utils/F2QJLinkParser.h"
#include "src/industryresearch/ui/App/F2QJSegue.h"
#include "src/shell/core/Commands/F2Command.h"

std::shared_ptr<F2QJParser> F2QJParser::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2QJParser>(userContext, std::vector<std::string>{"QJ"});
}

bool F2QJParser::canParseCommand(const F2Command& command) { return command.hasAnyMnemonic(supportedMnemonics()); }

std::shared_ptr<F2Segue> F2QJParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    return segueForCommandLandingMode(command, kLandingModeNormal);
}

std::shared_ptr<F2Segue> F2QJParser::segueForCommandLandingMode(const std::shared_ptr<F2Command>& command, std::uint32_t landingMode) {
    // Tested here as well, since nothing makes a caller ask canParseCommand first.
    if (!command || !command->hasAnyMnemonic(supportedMnemonics())) return nullptr;
    if (auto link = F2QJLinkParser::linkFromCommand(command->text())) return F2QJSegue::segueWithLink(std::move(link), landingMode);
    return F2QJSegue::defaultSegue();
}
