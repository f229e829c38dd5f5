/*
 * Abstract outlet for all that a chat session sends: room lists, room creation and invites,
 * history, texts, typing notices and heartbeats. Requests with an outcome of their own take a
 * callback or listener as a shared_ptr, while the others return nothing and name no receiver.
 * ZQSession holds one requester and passes itself as the callback of both room-list requests.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/transport/commands/queue/Interface.h"

class ChatMessage;
class ChatRoomId;
class ChatTranscript;
class IChatRoom;
class IChatRoomFactory;
class IFetchChatRoomsCallback;
class IHeartbeatListener;
class ITestRoomStatusCallback;
class SessionId;
class TransientChatRoom;

// Every request of a chat session to the chat service. Nothing waits for a reply: each outcome
// comes back later as a command on the main thread.
class IZQSessionRequester : public Interface<IZQSessionRequester> {
public:
    // The kind of a typing notice (also TypingNotificationWqsRequestBuilder::TYPE); any value but
    // TypingStarted goes out as a stopped notice.
    enum TypingType { TypingStarted = 1, TypingStopped = 2 };

    ~IZQSessionRequester() override = default;
    // The legacy list. ZQSession asks for it only after the session request has failed with the
    // retry flag set.
    virtual void requestPersistentChatRooms(const std::shared_ptr<IChatRoomFactory>& roomFactory,
                                            const std::shared_ptr<IFetchChatRoomsCallback>& callback) = 0;
    // The first choice for loading rooms. The factory goes along because the rooms are built from
    // the reply, long after this call has returned.
    virtual void createOrRestoreSessionRequest(const std::shared_ptr<IChatRoomFactory>& roomFactory,
                                               const std::shared_ptr<IFetchChatRoomsCallback>& callback) = 0;
    // The people to invite come in two lists, numeric ids and spdls, so a room can be opened with
    // either kind or a mix.
    virtual void createTransientChatRoom(const std::shared_ptr<TransientChatRoom>& room, const std::string& message,
                                         const std::vector<int>& uuids, const std::vector<std::string>& spdls,
                                         bool addMobileTag) = 0;
    virtual void inviteTransientChatUsers(const std::vector<int>& uuids, const std::vector<std::string>& spdls,
                                          const ChatRoomId& roomId) = 0;
    virtual void requestQueryRoomDetails(const std::shared_ptr<IChatRoom>& room, bool userInitiated) = 0;
    // Takes a TransientChatRoom, where the group and persistent variants accept any IChatRoom.
    virtual void requestOneOnOneChatHistory(const std::shared_ptr<TransientChatRoom>& room,
                                            const std::shared_ptr<ChatTranscript>& transcript, bool latest,
                                            bool userInitiated) = 0;
    virtual void requestGroupTransientChatHistory(const std::shared_ptr<IChatRoom>& room,
                                                  const std::shared_ptr<ChatTranscript>& transcript, bool latest,
                                                  bool userInitiated) = 0;
    // `oldestTime` may be null: the requester then asks from now on.
    virtual void requestPersistentChatHistory(const std::shared_ptr<IChatRoom>& room,
                                              const std::shared_ptr<ChatTranscript>& transcript, bool latest,
                                              bool userInitiated, const long* oldestTime) = 0;
    // The session id travels with the text as a shared_ptr, so it can outlive the session that
    // sent it.
    virtual void sendTextMessage(int destinationUserId, const std::shared_ptr<IChatRoom>& room,
                                 const std::shared_ptr<ChatMessage>& message, bool addMobileTag,
                                 const std::shared_ptr<SessionId>& sessionId) = 0;
    // One call stands for one heartbeat; the listener has a success and a failure operation for
    // its outcome.
    virtual void sendHeartbeat(const std::shared_ptr<IHeartbeatListener>& listener) = 0;
    virtual void sendTransientChatInvite(int uuid, const ChatRoomId& roomId) = 0;
    virtual void desubscribeFromTransientChatRoom(const ChatRoomId& roomId) = 0;
    virtual void acknowledgeChatInvite(const ChatRoomId& roomId) = 0;
    virtual void ignoreChatInvite(const ChatRoomId& roomId) = 0;
    // The callback gets exactly one of its three operations, so a caller can drop its waiting
    // state in whichever arrives.
    virtual void testRoomStatus(const ChatRoomId& roomId, const std::shared_ptr<ITestRoomStatusCallback>& callback) = 0;
    virtual void sendTypingNotification(const ChatRoomId& roomId, TypingType type) = 0;
};
