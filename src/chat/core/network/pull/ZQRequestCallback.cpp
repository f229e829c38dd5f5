/*
 * Chooses what to queue once a chat transaction has ended. A successful reply was already parsed
 * into a command by its response, so that command is only passed on; for failures the parser is
 * asked for one here.
 */
#include "src/chat/core/network/pull/ZQRequestCallback.h"

#include <exception>

#include "src/chat/core/network/pull/IZQResponseParser.h"
#include "src/chat/core/network/pull/ZQResponse.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/commands/queue/ICommand.h"
#include "src/transport/commands/queue/ICommandQueuer.h"

ZQRequestCallback::ZQRequestCallback(std::shared_ptr<IZQResponseParser> parser, std::shared_ptr<ICommandQueuer> queue)
    : parser_(std::move(parser)), queue_(std::move(queue)) {}

void ZQRequestCallback::operator()(const std::shared_ptr<TransactionResult>& result) const {
    const int code = result->getErrorCode();
    const std::string message = result->getErrorMessage();
    try {
        // Tested before the code, so a connection error takes the transport route whatever its
        // code is.
        if (result->isConnectionError()) {
            queue_->enqueue(parser_->handleTransportError(code, message));
        } else if (code == 0) {
            const auto response = std::dynamic_pointer_cast<ZQResponse>(result->getResponse());
            // A response of another type, or one without a command, queues nothing.
            if (response && response->command()) queue_->enqueue(response->command());
        } else {
            queue_->enqueue(parser_->handleError(code, message));
            KXLOG_ERROR(KXConsoleCategory::LOG, "Error Sending message: %s", message.c_str());
        }
    } catch (const std::exception& error) {
        // Ends standard exceptions here, including those from building or queuing a command, so
        // they do not reach the caller.
        KXLOG_ERROR(KXConsoleCategory::LOG, "Error Sending message: %s", error.what());
    }
}
