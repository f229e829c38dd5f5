/*
 * Supplies the in-memory doubles and the shared fixture on which the chat tests run without a
 * gateway. The requester, queuer and listeners write down what they are told instead of acting on
 * it, so a test drives a room and then compares the recorded lines, in order, with the ones it
 * expects. SetUp first puts the process on a virtual clock, then builds the user repository, local
 * user, settings, requester and queuer, and last the two factories that are handed them. Rooms
 * made through the fixture's room factory thus share services that the test can read or change.
 * Nothing here answers a request: a test has to deliver the outcome itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "src/chat/core/rooms/ChatRoomFactory.h"
#include "src/chat/core/rooms/ChatRoomId.h"
#include "src/chat/core/rooms/IChatRoomListener.h"
#include "src/chat/core/rooms/ITransientChatRoomListener.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/rooms/messages/ChatMessageFactory.h"
#include "src/chat/core/rooms/messages/ChatTranscript.h"
#include "src/chat/core/session/IZQSessionRequester.h"
#include "src/chat/core/session/IZQSettingsProvider.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/core/users/ChatUserNameInfo.h"
#include "src/chat/core/users/ChatUserRepository.h"
#include "src/chat/core/users/ChatUserSpdlInfo.h"
#include "src/transport/commands/queue/ICommand.h"
#include "src/transport/commands/queue/ICommandQueuer.h"

namespace chat_test {

// Every request a room or the heartbeat makes, as one line each.
class RecordingRequester : public IZQSessionRequester {
public:
    // In call order. Tests compare whole strings, so the wording, spacing and optional suffixes
    // built below are part of what they rely on.
    std::vector<std::string> calls;
    // Holds the listeners strongly, so a test can report a heartbeat's outcome long after the call
    // that sent it.
    std::vector<std::shared_ptr<IHeartbeatListener>> heartbeatListeners;
    // The same objects the caller passed, not copies, so a later change of a message's state shows
    // here too. Indexes follow the sendTextMessage lines alone, not all of calls.
    std::vector<std::shared_ptr<ChatMessage>> sentMessages;

    // The factory and callback are dropped, so no rooms come back unless the test provides them by
    // another way.
    void requestPersistentChatRooms(const std::shared_ptr<IChatRoomFactory>&,
                                    const std::shared_ptr<IFetchChatRoomsCallback>&) override {
        calls.push_back("requestPersistentChatRooms");
    }
    void createOrRestoreSessionRequest(const std::shared_ptr<IChatRoomFactory>&,
                                       const std::shared_ptr<IFetchChatRoomsCallback>&) override {
        calls.push_back("createOrRestoreSessionRequest");
    }
    // Message "hi" for uuids 2 and 3 without spdls, tag on, gives "createTransientChatRoom hi
    // [2,3] [] tag". An empty message leaves two spaces in a row.
    void createTransientChatRoom(const std::shared_ptr<TransientChatRoom>&, const std::string& message,
                                 const std::vector<int>& uuids, const std::vector<std::string>& spdls,
                                 bool addMobileTag) override {
        calls.push_back("createTransientChatRoom " + message + " " + join(uuids) + " " + join(spdls) +
                        (addMobileTag ? " tag" : ""));
    }
    void inviteTransientChatUsers(const std::vector<int>& uuids, const std::vector<std::string>& spdls,
                                  const ChatRoomId& roomId) override {
        calls.push_back("inviteTransientChatUsers " + join(uuids) + " " + join(spdls) + " " + roomId.str());
    }
    void requestQueryRoomDetails(const std::shared_ptr<IChatRoom>& room, bool userInitiated) override {
        // The room is dereferenced for its id, so it must not be null.
        calls.push_back("requestQueryRoomDetails " + room->roomId().str() + (userInitiated ? " user" : ""));
    }
    void requestOneOnOneChatHistory(const std::shared_ptr<TransientChatRoom>&, const std::shared_ptr<ChatTranscript>&,
                                    bool latest, bool userInitiated) override {
        // The std::string wrapper is needed: the literal and the chosen suffix are both char
        // pointers, and two pointers cannot be added.
        calls.push_back(std::string("requestOneOnOneChatHistory") + (latest ? " latest" : " more") +
                        (userInitiated ? " user" : ""));
    }
    void requestGroupTransientChatHistory(const std::shared_ptr<IChatRoom>&, const std::shared_ptr<ChatTranscript>&,
                                          bool latest, bool userInitiated) override {
        calls.push_back(std::string("requestGroupTransientChatHistory") + (latest ? " latest" : " more") +
                        (userInitiated ? " user" : ""));
    }
    // A null oldestTime leaves out the " at" part. Otherwise the number is copied into the line
    // during the call and the pointer is not kept. An older page asked for by the user from time
    // 500 reads "requestPersistentChatHistory more user at 500".
    void requestPersistentChatHistory(const std::shared_ptr<IChatRoom>&, const std::shared_ptr<ChatTranscript>&,
                                      bool latest, bool userInitiated, const long* oldestTime) override {
        calls.push_back(std::string("requestPersistentChatHistory") + (latest ? " latest" : " more") +
                        (userInitiated ? " user" : "") + (oldestTime ? " at " + std::to_string(*oldestTime) : ""));
    }
    // Records the message without touching its state, so it stays as the room made it until the
    // test reports success or failure.
    void sendTextMessage(int destinationUserId, const std::shared_ptr<IChatRoom>&,
                         const std::shared_ptr<ChatMessage>& message, bool addMobileTag,
                         const std::shared_ptr<SessionId>&) override {
        sentMessages.push_back(message);
        calls.push_back("sendTextMessage " + std::to_string(destinationUserId) + " " + message->text() +
                        (addMobileTag ? " tag" : ""));
    }
    void sendHeartbeat(const std::shared_ptr<IHeartbeatListener>& listener) override {
        heartbeatListeners.push_back(listener);
        calls.push_back("sendHeartbeat");
    }
    void sendTransientChatInvite(int uuid, const ChatRoomId& roomId) override {
        calls.push_back("sendTransientChatInvite " + std::to_string(uuid) + " " + roomId.str());
    }
    void desubscribeFromTransientChatRoom(const ChatRoomId& roomId) override {
        calls.push_back("desubscribeFromTransientChatRoom " + roomId.str());
    }
    void acknowledgeChatInvite(const ChatRoomId& roomId) override { calls.push_back("acknowledgeChatInvite " + roomId.str()); }
    void ignoreChatInvite(const ChatRoomId& roomId) override { calls.push_back("ignoreChatInvite " + roomId.str()); }
    void testRoomStatus(const ChatRoomId& roomId, const std::shared_ptr<ITestRoomStatusCallback>&) override {
        calls.push_back("testRoomStatus " + roomId.str());
    }
    void sendTypingNotification(const ChatRoomId& roomId, TypingType type) override {
        // The type is written as its number, so reordering the TypingType enumerators would change
        // the expected lines.
        calls.push_back("sendTypingNotification " + roomId.str() + " " + std::to_string(static_cast<int>(type)));
    }

    // Writes a list in brackets without spaces: {2,3} becomes "[2,3]" and an empty list "[]", so
    // an empty argument still shows in the line.
    template <typename T>
    static std::string join(const std::vector<T>& values) {
        std::string out = "[";
        for (std::size_t i = 0; i < values.size(); ++i) {
            // A comma goes before each element but the first, which leaves none at the end.
            if (i) out += ",";
            // Must be decided at compile time: std::to_string takes no std::string, so with a
            // plain if the other branch would not compile for string lists.
            if constexpr (std::is_same_v<T, std::string>) {
                out += values[i];
            } else {
                out += std::to_string(values[i]);
            }
        }
        return out + "]";
    }
};

// Settings with every notification switched on and one value a test can change.
class FakeSettings : public IZQSettingsProvider {
public:
    // Read afresh at each isMobileTagEnabled call, so a test may flip it after the factories were
    // built with this object.
    bool mobileTag = false;
    bool isMobileTagEnabled() const override { return mobileTag; }
    bool toastOnNewChatMessageNotification() const override { return true; }
    bool audioOnNewChatMessageNotification() const override { return true; }
    bool vibrateOnNewChatMessageNotification() const override { return true; }
    bool toastOnNewPersistentChatMessageNotification() const override { return true; }
    bool audioOnNewPersistentChatMessageNotification() const override { return true; }
    bool vibrateOnNewPersistentChatMessageNotification() const override { return true; }
    bool toastOnNewChatNotification() const override { return true; }
    bool audioOnNewChatNotification() const override { return true; }
    bool vibrateOnNewChatNotification() const override { return true; }
    bool isTotalUnreadMessageCountEnabled() const override { return true; }
};

// Keeps commands in the order queued and does not run them, so their effects do not happen until
// the test runs them itself.
class RecordingQueuer : public ICommandQueuer {
public:
    std::vector<std::shared_ptr<ICommand>> commands;
    void enqueue(std::shared_ptr<ICommand> command) override { commands.push_back(std::move(command)); }
};

// The room events, one line each.
class RecordingRoomListener : public IChatRoomListener {
public:
    // One list for all callbacks, so a test can check the order between different kinds of event,
    // not just that each occurred.
    std::vector<std::string> events;
    void onChatHistoryUpdated() override { events.push_back("historyUpdated"); }
    // Code -3 with "bad page" from a user's request reads "historyFailed -3 bad page user";
    // without the user flag the last word is missing.
    void onChatHistoryUpdateFailed(int code, const std::string& message, bool userInitiated) override {
        events.push_back("historyFailed " + std::to_string(code) + " " + message + (userInitiated ? " user" : ""));
    }
    void onMessagePending(const std::shared_ptr<ChatMessage>& m) override { events.push_back("pending " + m->text()); }
    void onMessageSent(const std::shared_ptr<ChatMessage>& m) override { events.push_back("sent " + m->text()); }
    void onMessageSendFailed(const std::shared_ptr<ChatMessage>& m, int code, const std::string& text) override {
        events.push_back("sendFailed " + m->text() + " " + std::to_string(code) + " " + text);
    }
    void onMessageReceived(const std::shared_ptr<ChatMessage>& m) override { events.push_back("received " + m->text()); }
    void onMarkedStale() override { events.push_back("stale"); }
    void onMarkedNotStale() override { events.push_back("notStale"); }
    void onTitleChanged(const std::string& title) override { events.push_back("title " + title); }
    void onUnreadMessageCountChanged() override { events.push_back("unread"); }
    void onClosed() override { events.push_back("closed"); }
    void onUsersChanged() override { events.push_back("usersChanged"); }
    void onMarkedNonCopyable() override { events.push_back("nonCopyable"); }
    void onStartTyping(const std::string& name) override { events.push_back("startTyping " + name); }
    void onStopTyping(const std::string& name) override { events.push_back("stopTyping " + name); }
    void onUpdateUserStatusComplete() override { events.push_back("statusComplete"); }
    // The user flag is ignored here, unlike in onChatHistoryUpdateFailed, so both kinds of failure
    // give the same line.
    void onUpdateUserStatusFailed(int code, const std::string& message, bool) override {
        events.push_back("statusFailed " + std::to_string(code) + " " + message);
    }
    void onBeingPreparedChanged() override { events.push_back("beingPrepared"); }
};

// Kept apart from RecordingRoomListener because both interfaces have an onClosed. The "t." prefix
// tells the two sources apart when a test looks at both lists.
class RecordingTransientListener : public ITransientChatRoomListener {
public:
    std::vector<std::string> events;
    void onClosed() override { events.push_back("t.closed"); }
    void onActivated() override { events.push_back("t.activated"); }
    void onUserInvitePending(const std::shared_ptr<const ChatUser>& u) override {
        events.push_back("t.invitePending " + std::to_string(u->uuid()));
    }
    // Writes just how many users came, so two users give "t.usersInvited 2" whoever they are.
    void onUsersInvited(const UserInfos& users) override {
        events.push_back("t.usersInvited " + std::to_string(users.size()));
    }
    void onInviteFailed(int uuid, const std::string& message) override {
        events.push_back("t.inviteFailed " + std::to_string(uuid) + " " + message);
    }
    void onInvitesFailed(const UserInfos& users) override {
        events.push_back("t.invitesFailed " + std::to_string(users.size()));
    }
    void onAcknowledged() override { events.push_back("t.acknowledged"); }
    void onAllInvitesFailed() override { events.push_back("t.allInvitesFailed"); }
    void onCancelled() override { events.push_back("t.cancelled"); }
};

// Where the virtual clock starts, in seconds. It is a whole number, so casting it to long loses
// nothing and a test can add a fraction of a second without reaching the next one.
inline constexpr double kStart = 1'700'000'000;
inline constexpr int kLocalUuid = 1;

// A session's shared services on the virtual clock, with the local user "Me" (uuid 1).
class ChatFixture : public ::testing::Test {
protected:
    // The order matters: the clock comes first because objects such as a transcript take their
    // starting time from it, and each service must exist before the factory that receives it.
    void SetUp() override {
        // Sets the process-wide clock again for each test, so time advanced by one test does not
        // carry over into the next.
        platform::Clock::useVirtual(platform::Date{kStart});
        repository = std::make_shared<ChatUserRepository>();
        // Registered before the factories are built, so they and the repository work with this one
        // ChatUser object and tests can compare pointers to it.
        localUser = repository->addOrUpdateWithName(kLocalUuid, "Me", "Firm", ChatUserStatus::Online);
        settings = std::make_shared<FakeSettings>();
        requester = std::make_shared<RecordingRequester>();
        queuer = std::make_shared<RecordingQueuer>();
        messageFactory = std::make_shared<ChatMessageFactory>(localUser, settings);
        roomFactory = std::make_shared<ChatRoomFactory>(requester, localUser, settings, queuer, repository,
                                                        messageFactory);
    }

    // Builds a user description without touching the repository, for tests that feed such data
    // into a room themselves.
    static std::shared_ptr<const IChatUserInfo> info(int uuid, const std::string& name, bool inRoom = true,
                                                     ChatUserStatus::Value status = ChatUserStatus::Online) {
        return std::make_shared<ChatUserNameInfo>(uuid, name, "", status, inRoom);
    }
    // Unlike info, this goes through the repository. Use a uuid other than kLocalUuid, since uuid
    // 1 already belongs to the local user.
    std::shared_ptr<const ChatUser> user(int uuid, const std::string& name) {
        return repository->addOrUpdateWithName(uuid, name, "", ChatUserStatus::Unknown);
    }
    // Makes a message as if it had already been sent, at the time and milliseconds given and not
    // at the clock's, so the test decides the order. A null sender is allowed and gives an empty
    // sender name.
    std::shared_ptr<ChatMessage> pushed(const std::shared_ptr<const ChatUser>& from, const std::string& text, long time,
                                        long ms = 0, int type = IChatMessageFactory::MessageType::Text) {
        return messageFactory->createPreviouslySentChatMessage(type, from, from ? from->name() : "", text, time, ms);
    }
    std::shared_ptr<PersistentChatRoom> persistentRoom(const std::string& id = "PCHAT-1",
                                                       const std::string& title = "Room") {
        return roomFactory->createPersistentChatRoom(ChatRoomId(id), title, {});
    }

    // Members are destroyed in reverse order, so the factories let go of these services before the
    // fixture does.
    std::shared_ptr<ChatUserRepository> repository;
    std::shared_ptr<ChatUser> localUser;
    std::shared_ptr<FakeSettings> settings;
    std::shared_ptr<RecordingRequester> requester;
    std::shared_ptr<RecordingQueuer> queuer;
    std::shared_ptr<ChatMessageFactory> messageFactory;
    std::shared_ptr<ChatRoomFactory> roomFactory;
};

}  // namespace chat_test
