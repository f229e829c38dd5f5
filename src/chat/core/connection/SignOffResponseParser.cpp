/*
 * Turns the end of a sign-off request into a command for the listener given at construction. A
 * reply of any content gives the success command, and handleError gives the failed one. Both are
 * built directly, not through the factory handed to the base class.
 */
#include "src/chat/core/connection/SignOffResponseParser.h"

#include "src/chat/core/commands/SignOffFromZQCommand.h"
#include "src/chat/core/commands/SignOffFromZQFailedCommand.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"

SignOffResponseParser::SignOffResponseParser(std::shared_ptr<IZQSignOffListener> listener,
                                             std::shared_ptr<IZQResponseCommandFactory> factory, int messageId)
    : ZQPipeDelimitedResponseParser(std::move(factory), messageId), listener_(std::move(listener)) {}

std::shared_ptr<ICommand> SignOffResponseParser::parse(const ByteBuffer& payload) {
    ByteArrayTokenizer tokenizer(payload.storedData().data(), payload.numBytes(), false, true);
    return parse(tokenizer);
}

// Reads no token, so even an empty or malformed reply cannot make this step fail.
std::shared_ptr<ICommand> SignOffResponseParser::parse(ByteArrayTokenizer& /*tokenizer*/) {
    return std::make_shared<SignOffFromZQCommand>(listener_);
}

// The code is dropped because the listener's failure callback takes only text.
std::shared_ptr<ICommand> SignOffResponseParser::handleError(int /*code*/, const std::string& message) {
    return std::make_shared<SignOffFromZQFailedCommand>(listener_, message);
}
