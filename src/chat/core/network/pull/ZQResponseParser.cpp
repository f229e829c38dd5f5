/*
 * Picks the command for a failed reply: the sign-out one needs both code -56 and a factory, so -56
 * with a null factory also ends in a NullCommand.
 */
#include "src/chat/core/network/pull/ZQResponseParser.h"

#include "src/chat/core/commands/IZQResponseCommandFactory.h"
#include "src/chat/core/connection/NullCommand.h"

ZQResponseParser::ZQResponseParser(std::shared_ptr<IZQResponseCommandFactory> factory, int messageId)
    : factory_(std::move(factory)), messageId_(messageId) {}

std::shared_ptr<ICommand> ZQResponseParser::handleError(int code, const std::string& /*message*/) {
    if (code == kSignedInElsewhere && factory_) return factory_->createSignOutDueToMultipleSignInCommand();
    return NullCommand::create();
}
