/*
 * Declares the request objects that ZQSessionRequester creates and hands to its IPullRequester.
 * Each one joins a body, written by build, to the number that labels it: a message id for the
 * '|'-delimited requests, an application id for the text ones. Requests that name just a room
 * inherit their body from RoomRequestBuilder. The text builders write to a string and leave the
 * step into the ByteBuffer to ZQWqsRequestBuilder. Since build may run after the request was made,
 * a builder holding a pointer sends the object's state at that later time.
 */
#pragma once

// The request builders of the chat session, one class per request. Each holds copies of what it
// was given; the '|'-delimited ones (application 101) write their fields after the message id,
// each closed by "|", texts that may hold "|" with their byte length first.

#include <memory>
#include <string>
#include <vector>

#include "src/chat/core/network/pull/ZQPipeDelimitedRequestBuilder.h"
#include "src/chat/core/rooms/ChatRoomId.h"
#include "src/chat/core/session/IZQSessionRequester.h"
#include "src/chat/core/session/ZQWqsRequestBuilder.h"

// These are held only through shared_ptr, so a declaration will do. ChatRoomId is stored by value,
// which is why its header is included above.
class ChatMessage;
class IChatRoom;
class SessionId;
class TransientChatRoom;

// 3800|1|
class FetchPersistentChatRoomsRequestBuilder : public ZQPipeDelimitedRequestBuilder {
public:
    void build(ByteBuffer& buffer) override;
    // ZQSessionRequester also passes this number to the response parser, so request and parser
    // take it from one place. The same goes for the other '|'-delimited builders whose replies are
    // parsed.
    int getMessageId() override { return 3800; }
};

// 1300|destination|room|0||tag+text|mobile|message id|session|
class SendTextMessageRequestBuilder : public ZQPipeDelimitedRequestBuilder {
public:
    SendTextMessageRequestBuilder(int destination, std::string roomId, std::string languageTag,
                                  std::shared_ptr<ChatMessage> message, bool addMobileTag,
                                  std::shared_ptr<SessionId> sessionId);
    void build(ByteBuffer& buffer) override;
    int getMessageId() override { return 1300; }

private:
    int destination_;
    std::string roomId_;
    // Written directly in front of the text, inside the same field and under the same length.
    std::string languageTag_;
    // Shared with the response parser and not cloned; build reads its text and id and needs it to
    // be non-null.
    std::shared_ptr<ChatMessage> message_;
    bool addMobileTag_;
    // May be null, in which case build writes 0 for the session field.
    std::shared_ptr<SessionId> sessionId_;
};

// 2200|0|
class HeartbeatRequestBuilder : public ZQPipeDelimitedRequestBuilder {
public:
    void build(ByteBuffer& buffer) override;
    int getMessageId() override { return 2200; }
};

// 3700|1|1|invitee|room|
class TransientChatInviteRequestBuilder : public ZQPipeDelimitedRequestBuilder {
public:
    // Invites one user per request; InviteTransientChatUsersWqsRequestBuilder is the one that
    // takes lists.
    TransientChatInviteRequestBuilder(int uuid, ChatRoomId roomId) : uuid_(uuid), roomId_(std::move(roomId)) {}
    void build(ByteBuffer& buffer) override;
    int getMessageId() override { return 3700; }

private:
    int uuid_;
    ChatRoomId roomId_;
};

// A request that names one room: <message id>|room|, with more fixed fields for leaving.
class RoomRequestBuilder : public ZQPipeDelimitedRequestBuilder {
public:
    explicit RoomRequestBuilder(ChatRoomId roomId) : roomId_(std::move(roomId)) {}
    void build(ByteBuffer& buffer) override;

protected:
    // A copy of the id, so the request needs no room object to stay alive.
    ChatRoomId roomId_;
};

// 1600|room|0||
class DesubscribeFromTransientChatRequestBuilder : public RoomRequestBuilder {
public:
    using RoomRequestBuilder::RoomRequestBuilder;
    void build(ByteBuffer& buffer) override;
    int getMessageId() override { return 1600; }
};

// 1500|room|, with the body inherited whole.
class AcknowledgeChatInviteRequestBuilder : public RoomRequestBuilder {
public:
    using RoomRequestBuilder::RoomRequestBuilder;
    int getMessageId() override { return 1500; }
};

// 1501|room|. It differs from the acknowledgement in the message id alone, so the id carries the
// whole answer to the invite.
class IgnoreChatInviteRequestBuilder : public RoomRequestBuilder {
public:
    using RoomRequestBuilder::RoomRequestBuilder;
    int getMessageId() override { return 1501; }
};

// 3200|room|
class QueryRoomStatusRequestBuilder : public RoomRequestBuilder {
public:
    using RoomRequestBuilder::RoomRequestBuilder;
    int getMessageId() override { return 3200; }
};

// Overriding one build overload hides the inherited ByteBuffer one; the using-declaration, here
// and in each text builder below, makes it callable on the concrete type again.
class CreateOrRestoreSessionWqsRequestBuilder : public ZQWqsRequestBuilder {
public:
    using ZQWqsRequestBuilder::build;
    void build(std::string& text) override;
    int getAppId() override { return kRoomServiceAppId; }
};

// Carries no room id. The id of the room being created goes to the response parser instead, which
// is how the reply is tied to it.
class CreateTransientChatRoomWqsRequestBuilder : public ZQWqsRequestBuilder {
public:
    CreateTransientChatRoomWqsRequestBuilder(std::string message, std::vector<long long> uuids,
                                             std::vector<std::string> spdls, bool addMobileTag);
    using ZQWqsRequestBuilder::build;
    void build(std::string& text) override;
    int getAppId() override { return kRoomServiceAppId; }

private:
    std::string message_;
    std::vector<long long> uuids_;
    std::vector<std::string> spdls_;
    bool addMobileTag_;
};

// Unlike creation, this names an existing room, and takes its id as plain text.
class InviteTransientChatUsersWqsRequestBuilder : public ZQWqsRequestBuilder {
public:
    InviteTransientChatUsersWqsRequestBuilder(std::vector<long long> uuids, std::vector<std::string> spdls,
                                              std::string roomId);
    using ZQWqsRequestBuilder::build;
    void build(std::string& text) override;
    int getAppId() override { return kRoomServiceAppId; }

private:
    std::vector<long long> uuids_;
    std::vector<std::string> spdls_;
    std::string roomId_;
};

// Holds the room itself, so the room stays alive at least as long as the request does.
class QueryRoomDetailsWqsRequestBuilder : public ZQWqsRequestBuilder {
public:
    explicit QueryRoomDetailsWqsRequestBuilder(std::shared_ptr<IChatRoom> room) : room_(std::move(room)) {}
    using ZQWqsRequestBuilder::build;
    void build(std::string& text) override;
    int getAppId() override { return kRoomServiceAppId; }

private:
    std::shared_ptr<IChatRoom> room_;
};

// Keeps the room's id and not the room, so a queued typing notice does not prolong the room's
// life.
class TypingNotificationWqsRequestBuilder : public ZQWqsRequestBuilder {
public:
    // One type from the room that asks to the request that goes out: it is declared with the
    // requester's interface so that rooms can name it without seeing the builders.
    using TYPE = IZQSessionRequester::TypingType;
    TypingNotificationWqsRequestBuilder(ChatRoomId roomId, TYPE type) : roomId_(std::move(roomId)), type_(type) {}
    using ZQWqsRequestBuilder::build;
    void build(std::string& text) override;
    int getAppId() override { return kRoomServiceAppId; }

private:
    ChatRoomId roomId_;
    TYPE type_;
};

// Checks in build whether the room has been initiated. A room that becomes so between the
// request's creation and its building is therefore sent with its id.
class OneOnOneChatHistoryRequestBuilder : public ZQWqsRequestBuilder {
public:
    OneOnOneChatHistoryRequestBuilder(std::shared_ptr<TransientChatRoom> room, long oldestEventTime)
        : room_(std::move(room)), oldestEventTime_(oldestEventTime) {}
    using ZQWqsRequestBuilder::build;
    void build(std::string& text) override;
    int getAppId() override { return kHistoryServiceAppId; }

private:
    std::shared_ptr<TransientChatRoom> room_;
    // Seconds since 1970. The requester fills it from the current time plus a lead.
    long oldestEventTime_;
};

// History of a group or persistent room. kind_ selects the service call, while explicitTime_ says
// that the caller chose the time, which changes the request type sent.
class FetchChatHistoryWqsRequestBuilder : public ZQWqsRequestBuilder {
public:
    // build compares only against kPersistent, so a third kind added here would be sent as a group
    // request until build learns of it.
    static constexpr int kGroupTransient = 0;
    static constexpr int kPersistent = 1;
    FetchChatHistoryWqsRequestBuilder(std::shared_ptr<IChatRoom> room, int kind, long oldestEventTime,
                                      bool userInitiated, bool explicitTime)
        : room_(std::move(room)),
          kind_(kind),
          oldestEventTime_(oldestEventTime),
          userInitiated_(userInitiated),
          explicitTime_(explicitTime) {}
    using ZQWqsRequestBuilder::build;
    void build(std::string& text) override;
    int getAppId() override { return kHistoryServiceAppId; }

private:
    std::shared_ptr<IChatRoom> room_;
    int kind_;
    long oldestEventTime_;
    bool userInitiated_;  // held, not sent
    bool explicitTime_;
};
