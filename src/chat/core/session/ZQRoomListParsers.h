#pragma once

// The parsers that turn the service's rooms into room objects: the legacy room list (3800) and
// the session restore (room service). They read and check the whole reply on the reply thread;
// the rooms are made on the main thread, when the command runs.

#include <memory>
#include <set>

#include "src/chat/core/network/pull/ZQPipeDelimitedResponseParser.h"
#include "src/chat/core/rooms/ChatRoomId.h"
#include "src/chat/core/session/ZQWqsResponseParser.h"
#include "src/shell/core/ChatUserStatus.h"

class IChatRoomFactory;
class IFetchChatRoomsCallback;

class FetchPersistentChatRoomsResponseParser : public ZQPipeDelimitedResponseParser {
public:
    FetchPersistentChatRoomsResponseParser(std::shared_ptr<IChatRoomFactory> roomFactory,
                                           std::shared_ptr<IZQResponseCommandFactory> factory, int messageId,
                                           std::shared_ptr<IFetchChatRoomsCallback> callback);
    using ZQPipeDelimitedResponseParser::parse;
    std::shared_ptr<ICommand> parse(ByteArrayTokenizer& tokenizer) override;
    std::shared_ptr<ICommand> handleError(int code, const std::string& message) override;

    // -3, -2, -1 and anything unknown: Unknown; 0 Offline ... 5 Private.
    static ChatUserStatus::Value statusOf(int number);

private:
    std::shared_ptr<IChatRoomFactory> roomFactory_;
    std::shared_ptr<IFetchChatRoomsCallback> callback_;
};

class CreateOrRestoreSessionWqsResponseParser : public ZQWqsResponseParser {
public:
    CreateOrRestoreSessionWqsResponseParser(std::shared_ptr<IChatRoomFactory> roomFactory,
                                            std::shared_ptr<IZQResponseCommandFactory> factory,
                                            std::shared_ptr<IFetchChatRoomsCallback> callback,
                                            std::set<ChatRoomId> leftRooms);
    using ZQWqsResponseParser::parse;
    std::shared_ptr<ICommand> parse(const Json::Value& root) override;
    std::shared_ptr<ICommand> handleError(int code, const std::string& message) override;

private:
    std::shared_ptr<IChatRoomFactory> roomFactory_;
    std::shared_ptr<IFetchChatRoomsCallback> callback_;
    std::set<ChatRoomId> leftRooms_;
};
