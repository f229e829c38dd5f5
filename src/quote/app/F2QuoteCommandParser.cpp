/*
 * Turns a quote command into a segue to the quote screen. Both the check and the segue resolve the
 * security through the same helper, so they agree on which commands can be served.
 */
#include "src/quote/app/F2QuoteCommandParser.h"

#include "src/quote/app/F2QuoteViewController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"

std::shared_ptr<F2QuoteCommandParser> F2QuoteCommandParser::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2QuoteCommandParser>(userContext);
}

F2QuoteCommandParser::F2QuoteCommandParser(const std::shared_ptr<F2UserContext>& userContext)
    : F2CommandParser(userContext, {"Q", "DES", "GP", "GIP"}) {}

std::string F2QuoteCommandParser::tickerFor(const F2Command& command) const {
    // A ticker that is present but empty counts as absent and falls through to the last viewed
    // security.
    if (auto ticker = command.ticker(); ticker && !ticker->empty()) return *ticker;
    const auto context = userContext();
    const auto& lastViewed = context ? context->lastViewedSecurity() : nullptr;
    return lastViewed ? lastViewed->ticker() : std::string();
}

bool F2QuoteCommandParser::canParseCommand(const F2Command& command) {
    return command.hasAnyMnemonic(supportedMnemonics()) && !tickerFor(command).empty();
}

std::shared_ptr<F2Segue> F2QuoteCommandParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    // The conditions are tested again because the last viewed security can change after
    // canParseCommand has answered.
    if (!command || !command->hasAnyMnemonic(supportedMnemonics())) return nullptr;
    const auto ticker = tickerFor(*command);
    if (ticker.empty()) return nullptr;
    // The mnemonic is not passed on, so "GP" and "DES" with the same ticker lead to the same
    // segue.
    return F2QuoteViewController::segueWithTicker(ticker);
}
