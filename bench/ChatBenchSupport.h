#pragma once

// Stand-ins of the chat core's outside world for the chat benchmarks: a requester that sends
// nothing, fixed settings, a notifier that counts and a queue that drops.

#include <memory>
#include <string>
#include <vector>

#include "src/chat/core/rooms/ChatRoomId.h"
#include "src/chat/core/session/IZQNotifier.h"
#include "src/chat/core/session/IZQSessionRequester.h"
#include "src/chat/core/session/IZQSettingsProvider.h"
#include "src/transport/commands/queue/ICommand.h"
#include "src/transport/commands/queue/ICommandQueuer.h"

namespace chat_bench {

class BenchRequester : public IZQSessionRequester {
public:
    void requestPersistentChatRooms(const std::shared_ptr<IChatRoomFactory>&, const std::shared_ptr<IFetchChatRoomsCallback>&) override {}
    void createOrRestoreSessionRequest(const std::shared_ptr<IChatRoomFactory>&, const std::shared_ptr<IFetchChatRoomsCallback>&) override {}
    void createTransientChatRoom(const std::shared_ptr<TransientChatRoom>&, const std::string&, const std::vector<int>&,
                                 const std::vector<std::string>&, bool) override {}
    void inviteTransientChatUsers(const std::vector<int>&, const std::vector<std::string>&, const ChatRoomId&) override {}
    void requestQueryRoomDetails(const std::shared_ptr<IChatRoom>&, bool) override {}
    void requestOneOnOneChatHistory(const std::shared_ptr<TransientChatRoom>&, const std::shared_ptr<ChatTranscript>&, bool,
                                    bool) override {}
    void requestGroupTransientChatHistory(const std::shared_ptr<IChatRoom>&, const std::shared_ptr<ChatTranscript>&, bool,
                                          bool) override {}
    void requestPersistentChatHistory(const std::shared_ptr<IChatRoom>&, const std::shared_ptr<ChatTranscript>&, bool, bool,
                                      const long*) override {}
    void sendTextMessage(int, const std::shared_ptr<IChatRoom>&, const std::shared_ptr<ChatMessage>&, bool,
                         const std::shared_ptr<SessionId>&) override {}
    void sendHeartbeat(const std::shared_ptr<IHeartbeatListener>&) override {}
    void sendTransientChatInvite(int, const ChatRoomId&) override {}
    void desubscribeFromTransientChatRoom(const ChatRoomId&) override {}
    void acknowledgeChatInvite(const ChatRoomId&) override {}
    void ignoreChatInvite(const ChatRoomId&) override {}
    void testRoomStatus(const ChatRoomId&, const std::shared_ptr<ITestRoomStatusCallback>&) override {}
    void sendTypingNotification(const ChatRoomId&, TypingType) override {}
};

class BenchSettings : public IZQSettingsProvider {
public:
    bool isMobileTagEnabled() const override { return false; }
    bool toastOnNewChatMessageNotification() const override { return false; }
    bool audioOnNewChatMessageNotification() const override { return false; }
    bool vibrateOnNewChatMessageNotification() const override { return false; }
    bool toastOnNewPersistentChatMessageNotification() const override { return false; }
    bool audioOnNewPersistentChatMessageNotification() const override { return false; }
    bool vibrateOnNewPersistentChatMessageNotification() const override { return false; }
    bool toastOnNewChatNotification() const override { return false; }
    bool audioOnNewChatNotification() const override { return false; }
    bool vibrateOnNewChatNotification() const override { return false; }
    bool isTotalUnreadMessageCountEnabled() const override { return true; }
};

class BenchNotifier : public IZQNotifier {
public:
    long seen = 0;
    void onNewMessageReceived(const std::shared_ptr<TransientChatRoom>&, const std::shared_ptr<const ChatMessage>&) override {
        ++seen;
    }
    void onNewMessageReceived(const std::shared_ptr<PersistentChatRoom>&, const std::shared_ptr<const ChatMessage>&) override {
        ++seen;
    }
    void onNewChatReceived(const std::shared_ptr<TransientChatRoom>&, const std::shared_ptr<const ChatUser>&) override {}
    void onZQSessionInterrupted() override {}
    void onCurrentViewedRoomChanged(const ChatRoomId&) override {}
    void clearCurrentViewedRoom() override {}
    bool isCurrentlyViewingAnyRoom() override { return false; }
    void clearAllNotifications() override {}
};

class BenchQueuer : public ICommandQueuer {
public:
    void enqueue(std::shared_ptr<ICommand>) override {}
};

}  // namespace chat_bench
