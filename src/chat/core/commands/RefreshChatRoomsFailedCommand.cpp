#include "src/chat/core/commands/RefreshChatRoomsFailedCommand.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/commands/ChatCommandSupport.h"
#include "src/chat/core/session/IFetchChatRoomsCallback.h"

RefreshChatRoomsFailedCommand::RefreshChatRoomsFailedCommand(std::shared_ptr<IFetchChatRoomsCallback> callback,
                                                             int errorCode, std::string errorMessage,
                                                             bool retryWithLegacyRequest)
    : callback_(std::move(callback)),
      errorCode_(std::move(errorCode)),
      errorMessage_(std::move(errorMessage)),
      retryWithLegacyRequest_(std::move(retryWithLegacyRequest)) {
    Requires::notNull(callback_, "listener");
}

void RefreshChatRoomsFailedCommand::processWithLoggedExceptions() {
    callback_->onFetchChatRoomsFailed(errorCode_, errorMessage_, retryWithLegacyRequest_);
}
