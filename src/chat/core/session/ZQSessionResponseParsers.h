#pragma once

// The reply parsers of the chat session's simple requests. Each turns its reply, or the failure,
// into one command of the session's command factory; failures add the common handling (the
// sign-out command for -56).

#include <memory>
#include <string>

#include "src/chat/core/network/pull/ZQPipeDelimitedResponseParser.h"
#include "src/chat/core/rooms/ChatRoomId.h"
#include "src/chat/core/session/ZQWqsResponseParser.h"

class ChatMessage;
class IChatRoom;
class IHeartbeatListener;
class ITestRoomStatusCallback;

class SendTextMessageResponseParser : public ZQPipeDelimitedResponseParser {
public:
    SendTextMessageResponseParser(std::shared_ptr<IChatRoom> room, std::shared_ptr<ChatMessage> message,
                                  std::shared_ptr<IZQResponseCommandFactory> factory, int messageId);
    using ZQPipeDelimitedResponseParser::parse;
    std::shared_ptr<ICommand> parse(ByteArrayTokenizer& tokenizer) override;
    std::shared_ptr<ICommand> handleError(int code, const std::string& message) override;
    std::shared_ptr<ICommand> handleTransportError(int code, const std::string& message) override;

private:
    std::shared_ptr<ICommand> failed(int code, const std::string& message, bool transport);
    std::shared_ptr<IChatRoom> room_;
    std::shared_ptr<ChatMessage> message_;
};

// A further field -100 asks the client to sign out.
class HeartbeatResponseParser : public ZQPipeDelimitedResponseParser {
public:
    HeartbeatResponseParser(std::shared_ptr<IZQResponseCommandFactory> factory, int messageId,
                            std::shared_ptr<IHeartbeatListener> listener);
    using ZQPipeDelimitedResponseParser::parse;
    std::shared_ptr<ICommand> parse(ByteArrayTokenizer& tokenizer) override;
    std::shared_ptr<ICommand> handleError(int code, const std::string& message) override;

private:
    std::shared_ptr<IHeartbeatListener> listener_;
};

class TransientChatInviteResponseParser : public ZQPipeDelimitedResponseParser {
public:
    TransientChatInviteResponseParser(ChatRoomId roomId, int uuid, std::shared_ptr<IZQResponseCommandFactory> factory,
                                      int messageId);
    using ZQPipeDelimitedResponseParser::parse;
    std::shared_ptr<ICommand> parse(ByteArrayTokenizer& tokenizer) override;
    std::shared_ptr<ICommand> handleError(int code, const std::string& message) override;

private:
    ChatRoomId roomId_;
    int uuid_;
};

class AcknowledgeChatInviteResponseParser : public ZQPipeDelimitedResponseParser {
public:
    AcknowledgeChatInviteResponseParser(std::shared_ptr<IZQResponseCommandFactory> factory, int messageId,
                                        ChatRoomId roomId);
    using ZQPipeDelimitedResponseParser::parse;
    std::shared_ptr<ICommand> parse(ByteArrayTokenizer& tokenizer) override;

private:
    ChatRoomId roomId_;
};

class IgnoreChatInviteResponseParser : public ZQPipeDelimitedResponseParser {
public:
    IgnoreChatInviteResponseParser(std::shared_ptr<IZQResponseCommandFactory> factory, int messageId,
                                   ChatRoomId roomId);
    using ZQPipeDelimitedResponseParser::parse;
    std::shared_ptr<ICommand> parse(ByteArrayTokenizer& tokenizer) override;

private:
    ChatRoomId roomId_;
};

// -102: the room is gone; -56: only the sign-out; anything else: the connection failed.
class TestRoomStatusResponseParser : public ZQPipeDelimitedResponseParser {
public:
    static constexpr int kRoomGone = -102;
    TestRoomStatusResponseParser(std::shared_ptr<IZQResponseCommandFactory> factory, int messageId,
                                 std::shared_ptr<ITestRoomStatusCallback> callback);
    using ZQPipeDelimitedResponseParser::parse;
    std::shared_ptr<ICommand> parse(ByteArrayTokenizer& tokenizer) override;
    std::shared_ptr<ICommand> handleError(int code, const std::string& message) override;

private:
    std::shared_ptr<ITestRoomStatusCallback> callback_;
};

// The reply to leaving a room is never read, nor its failure (not even -56).
class NullResponseParser : public IZQResponseParser {
public:
    std::shared_ptr<ICommand> parse(const ByteBuffer& payload) override;
    std::shared_ptr<ICommand> handleError(int code, const std::string& message) override;
};

class TypingNotificationWqsResponseParser : public ZQWqsResponseParser {
public:
    using ZQWqsResponseParser::ZQWqsResponseParser;
    using ZQWqsResponseParser::parse;
    std::shared_ptr<ICommand> parse(const Json::Value& root) override;
};

class QueryRoomDetailsWqsResponseParser : public ZQWqsResponseParser {
public:
    QueryRoomDetailsWqsResponseParser(std::shared_ptr<IZQResponseCommandFactory> factory,
                                      std::shared_ptr<IChatRoom> room, bool userInitiated);
    using ZQWqsResponseParser::parse;
    std::shared_ptr<ICommand> parse(const Json::Value& root) override;
    std::shared_ptr<ICommand> handleError(int code, const std::string& message) override;

private:
    std::shared_ptr<IChatRoom> room_;
    bool userInitiated_;
};

class CreateTransientChatRoomWqsResponseParser : public ZQWqsResponseParser {
public:
    CreateTransientChatRoomWqsResponseParser(ChatRoomId pendingRoomId, std::shared_ptr<IZQResponseCommandFactory> factory);
    using ZQWqsResponseParser::parse;
    std::shared_ptr<ICommand> parse(const Json::Value& root) override;
    std::shared_ptr<ICommand> handleError(int code, const std::string& message) override;

private:
    ChatRoomId pendingRoomId_;
};

class InviteTransientChatUsersWqsResponseParser : public ZQWqsResponseParser {
public:
    InviteTransientChatUsersWqsResponseParser(ChatRoomId roomId, std::shared_ptr<IZQResponseCommandFactory> factory);
    using ZQWqsResponseParser::parse;
    std::shared_ptr<ICommand> parse(const Json::Value& root) override;
    std::shared_ptr<ICommand> handleError(int code, const std::string& message) override;

private:
    ChatRoomId roomId_;
};
