#pragma once

#include <memory>
#include <set>

#include "src/chat/core/rooms/ChatRoomId.h"
#include "src/chat/core/session/IZQSessionRequester.h"

class IChatMessageFactory;
class IPullRequester;
class IZQResponseCommandFactory;

// Every request of one chat session: each operation makes its builder and its reply parser and
// hands both to the request sender; nothing waits for a reply. Keeps the ids of the transient
// rooms left during the session, so the session restore leaves them out.
class ZQSessionRequester : public IZQSessionRequester {
public:
    ZQSessionRequester(std::shared_ptr<IPullRequester> requester, std::shared_ptr<IChatMessageFactory> messageFactory,
                       std::shared_ptr<IZQResponseCommandFactory> commandFactory);

    void requestPersistentChatRooms(const std::shared_ptr<IChatRoomFactory>& roomFactory,
                                    const std::shared_ptr<IFetchChatRoomsCallback>& callback) override;
    void createOrRestoreSessionRequest(const std::shared_ptr<IChatRoomFactory>& roomFactory,
                                       const std::shared_ptr<IFetchChatRoomsCallback>& callback) override;
    void createTransientChatRoom(const std::shared_ptr<TransientChatRoom>& room, const std::string& message,
                                 const std::vector<int>& uuids, const std::vector<std::string>& spdls,
                                 bool addMobileTag) override;
    void inviteTransientChatUsers(const std::vector<int>& uuids, const std::vector<std::string>& spdls,
                                  const ChatRoomId& roomId) override;
    void requestQueryRoomDetails(const std::shared_ptr<IChatRoom>& room, bool userInitiated) override;
    void requestOneOnOneChatHistory(const std::shared_ptr<TransientChatRoom>& room,
                                    const std::shared_ptr<ChatTranscript>& transcript, bool latest,
                                    bool userInitiated) override;
    void requestGroupTransientChatHistory(const std::shared_ptr<IChatRoom>& room,
                                          const std::shared_ptr<ChatTranscript>& transcript, bool latest,
                                          bool userInitiated) override;
    void requestPersistentChatHistory(const std::shared_ptr<IChatRoom>& room,
                                      const std::shared_ptr<ChatTranscript>& transcript, bool latest,
                                      bool userInitiated, const long* oldestTime) override;
    void sendTextMessage(int destinationUserId, const std::shared_ptr<IChatRoom>& room,
                         const std::shared_ptr<ChatMessage>& message, bool addMobileTag,
                         const std::shared_ptr<SessionId>& sessionId) override;
    void sendHeartbeat(const std::shared_ptr<IHeartbeatListener>& listener) override;
    void sendTransientChatInvite(int uuid, const ChatRoomId& roomId) override;
    void desubscribeFromTransientChatRoom(const ChatRoomId& roomId) override;
    void acknowledgeChatInvite(const ChatRoomId& roomId) override;
    void ignoreChatInvite(const ChatRoomId& roomId) override;
    void testRoomStatus(const ChatRoomId& roomId, const std::shared_ptr<ITestRoomStatusCallback>& callback) override;
    void sendTypingNotification(const ChatRoomId& roomId, TypingType type) override;

    // An ordinary history request asks from slightly in the future.
    static constexpr long kHistoryLeadSeconds = 300;

private:
    std::shared_ptr<IPullRequester> requester_;
    std::shared_ptr<IChatMessageFactory> messageFactory_;
    std::shared_ptr<IZQResponseCommandFactory> commandFactory_;
    std::set<ChatRoomId> leftRooms_;  // main thread
};
