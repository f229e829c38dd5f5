/*
 * Checks a reply's envelope in order and passes the same tokenizer on to the subclass, which
 * continues at the first field after the message id. Reading errors from either stage are turned
 * into backend errors here, so subclasses need no handling of their own for them.
 */
#include "src/chat/core/network/pull/ZQPipeDelimitedResponseParser.h"

#include <string>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/NoSuchElementException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/logging/KXConsole.h"

std::shared_ptr<ICommand> ZQPipeDelimitedResponseParser::parse(const ByteBuffer& payload) {
    if (payload.numBytes() == 0) throw BackendErrorException(-1, kNoResponse);
    ByteArrayTokenizer tokenizer(payload.storedData().data(), payload.numBytes(), false, true);
    try {
        const int status = tokenizer.nextInt();
        // The text is read before the exception is built, so a NoSuchElementException from that
        // read yields -4 instead of the service's status.
        if (status != 0) throw BackendErrorException(status, *tokenizer.nextString());
        const int received = tokenizer.nextInt();
        // Stops a reply to another request from being read as this subclass's fields.
        if (received != messageId())
            throw ParsingException("Invalid message id received: " + std::to_string(received) +
                                       " expecting id: " + std::to_string(messageId()),
                                   std::string());
        // Stays inside the try block so that the subclass's parsing and end-of-data exceptions are
        // translated as well.
        return parse(tokenizer);
    } catch (const ParsingException& error) {
        // The reply holds chat texts and names, and logs are uploaded: only where reading stopped,
        // how long the reply was and which request it answers.
        if (error.position() >= 0)
            KXLOG_WARN(KXConsoleCategory::ZQ, "ParsingException at position %d: reply of %d bytes to message id %d (%s)",
                       error.position(), payload.numBytes(), messageId(), error.reason().c_str());
        else
            KXLOG_WARN(KXConsoleCategory::ZQ, "ParsingException: %s", error.reason().c_str());
        throw BackendErrorException(-3, kBadResponse);
    } catch (const NoSuchElementException&) {
        throw BackendErrorException(-4, kUnexpectedEnd);
    }
}
