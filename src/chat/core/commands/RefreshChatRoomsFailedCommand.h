#pragma once

#include <memory>
#include <string>

#include "src/chat/core/commands/ExceptionLoggingCommand.h"

class IFetchChatRoomsCallback;

// A failed room-list fetch, for the fetch callback.
class RefreshChatRoomsFailedCommand : public ExceptionLoggingCommand {
public:
    RefreshChatRoomsFailedCommand(std::shared_ptr<IFetchChatRoomsCallback> callback, int errorCode,
                                  std::string errorMessage, bool retryWithLegacyRequest);

protected:
    void processWithLoggedExceptions() override;

private:
    std::shared_ptr<IFetchChatRoomsCallback> callback_;
    int errorCode_;
    std::string errorMessage_;
    bool retryWithLegacyRequest_;
};
