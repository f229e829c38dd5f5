#pragma once

#include <string>

#include "src/transport/commands/queue/Interface.h"

// The outcome of a room-list fetch.
class IFetchChatRoomsCallback : public Interface<IFetchChatRoomsCallback> {
public:
    ~IFetchChatRoomsCallback() override = default;
    virtual void onFetchChatRoomsComplete() = 0;
    // `retryWithLegacyRequest` asks for the '|'-delimited room list instead.
    virtual void onFetchChatRoomsFailed(int code, const std::string& message, bool retryWithLegacyRequest) = 0;
};
