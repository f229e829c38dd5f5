/*
 * Supplies the default failure outcome, so a parser overrides it only when a failure matters.
 */
#include "src/chat/core/network/pull/IZQResponseParser.h"

#include "src/chat/core/connection/NullCommand.h"

std::shared_ptr<ICommand> IZQResponseParser::handleError(int /*code*/, const std::string& /*message*/) {
    return NullCommand::create();
}
