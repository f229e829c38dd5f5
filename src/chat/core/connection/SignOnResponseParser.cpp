/*
 * Reads the user's id and name from a sign-on reply and wraps them in a command for the stored
 * listener. A reply lacking either one throws instead of giving a half-filled sign-on.
 */
#include "src/chat/core/connection/SignOnResponseParser.h"

#include "src/chat/core/commands/SignOnToZQCommand.h"
#include "src/chat/core/commands/SignOnToZQFailedCommand.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/ParsingException.h"

SignOnResponseParser::SignOnResponseParser(std::shared_ptr<IZQSignOnListener> listener,
                                           std::shared_ptr<IZQResponseCommandFactory> factory, int messageId)
    : ZQPipeDelimitedResponseParser(std::move(factory), messageId), listener_(std::move(listener)) {}

std::shared_ptr<ICommand> SignOnResponseParser::parse(ByteArrayTokenizer& tokenizer) {
    // The id must be read before the name, as the tokenizer moves forward through the reply. An id
    // of 42 with the name Ann gives a SignOnToZQCommand holding 42 and "Ann"; an id of 0 throws
    // before the name is read.
    const int uuid = tokenizer.nextInt();
    if (uuid == 0) throw ParsingException("Failed to parse UUID during sign on", std::string());
    const auto name = tokenizer.nextStringWithLength();
    if (name->empty()) throw ParsingException("Failed to parse name during sign on", std::string());
    return std::make_shared<SignOnToZQCommand>(listener_, uuid, *name);
}

std::shared_ptr<ICommand> SignOnResponseParser::handleError(int /*code*/, const std::string& message) {
    return std::make_shared<SignOnToZQFailedCommand>(listener_, message);
}
