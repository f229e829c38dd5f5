/*
 * Builds commands with the push and response factories, runs them, and reads the effect from
 * rooms, collections and recording listeners. Both factories share the two room collections and
 * the session freshness object, so a room filed by a push is the one a later reply finds. Most
 * commands carry a room id and look the room up when they run, so a test files its rooms first.
 * Recorders turn callbacks into strings or numbers, which lets one comparison check content, order
 * and count together. Commands are processed directly on the test's thread, except in the test of
 * a throwing command, which uses the real queue and pump.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "src/chat/core/ArgumentNullException.h"
#include "src/chat/core/commands/ExceptionLoggingCommand.h"
#include "src/chat/core/commands/ZQPushCommandFactory.h"
#include "src/chat/core/commands/ZQResponseCommandFactory.h"
#include "src/chat/core/rooms/ChatRoomCollection.h"
#include "platform/foundation/Value.h"
#include "src/chat/core/rooms/messages/IChatMessageListener.h"
#include "src/chat/core/session/IFetchChatRoomsCallback.h"
#include "src/chat/core/session/IHeartbeatListener.h"
#include "src/chat/core/session/SessionId.h"
#include "src/chat/core/session/IZQNotifier.h"
#include "src/chat/core/session/IZQSignOnListener.h"
#include "src/chat/core/session/ZQSessionFreshness.h"
#include "src/chat/core/session/ZQSessionFreshnessListener.h"
#include "src/chat/core/users/ChatRoomUser.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/commands/queue/CommandPump.h"
#include "src/transport/commands/queue/CommandQueue.h"
#include "tests/chat/ChatTestSupport.h"
#include "tests/chat/ChatWireSupport.h"

// The commands that replies and pushes become, through their two factories.

namespace {

using chat_test::ChatFixture;
using chat_test::RecordingRoomListener;
using chat_test::RecordingTransientListener;

// Writes down announcements with the room id as it is at the moment of the call. After an
// invitation moves a room to a new id, the text therefore also shows that the move came before the
// announcement.
class RecordingNotifier : public IZQNotifier {
public:
    std::vector<std::string> events;
    void onNewMessageReceived(const std::shared_ptr<TransientChatRoom>& room,
                              const std::shared_ptr<const ChatMessage>& message) override {
        events.push_back("message " + room->roomId().str() + " " + message->text());
    }
    void onNewMessageReceived(const std::shared_ptr<PersistentChatRoom>& room,
                              const std::shared_ptr<const ChatMessage>& message) override {
        events.push_back("message " + room->roomId().str() + " " + message->text());
    }
    void onNewChatReceived(const std::shared_ptr<TransientChatRoom>& room,
                           const std::shared_ptr<const ChatUser>& inviter) override {
        events.push_back("chat " + room->roomId().str() + " " + inviter->name());
    }
    void onZQSessionInterrupted() override { events.push_back("interrupted"); }
    void onCurrentViewedRoomChanged(const ChatRoomId&) override {}
    void clearCurrentViewedRoom() override {}
    // No room counts as being on screen. This call and the viewing and clearing calls around it
    // leave no trace in events.
    bool isCurrentlyViewingAnyRoom() override { return false; }
    void clearAllNotifications() override {}
};

// Records the sign-out as well, so comparing events with "stale" alone also proves that no
// sign-out was reported.
class FreshnessRecorder : public ZQSessionFreshnessListener {
public:
    std::vector<std::string> events;
    void onSessionMarkedAsMightBeStale() override { events.push_back("stale"); }
    void onSignOutDueToMultipleSignIn() override { events.push_back("signedOut"); }
};

// The legacy flag shows as a suffix when it is set; a failure without it ends after the message.
class FetchRecorder : public IFetchChatRoomsCallback {
public:
    std::vector<std::string> events;
    void onFetchChatRoomsComplete() override { events.push_back("complete"); }
    void onFetchChatRoomsFailed(int code, const std::string& message, bool legacy) override {
        events.push_back("failed " + std::to_string(code) + " " + message + (legacy ? " legacy" : ""));
    }
};

// Keeps each notification, not just the latest state, so a state told twice would show as two
// entries.
class StateRecorder : public IChatMessageListener {
public:
    std::vector<int> states;
    void onMessageStateChanged(ChatMessageState::Value state) override { states.push_back(state); }
};

class ChatCommandsTest : public ChatFixture {
protected:
    void SetUp() override {
        // The base goes first: queuer, roomFactory and localUser, used in the lines below, are
        // inherited from it.
        ChatFixture::SetUp();
        transient = ChatRoomCollection<TransientChatRoom>::create(queuer);
        persistent = ChatRoomCollection<PersistentChatRoom>::create(queuer);
        freshness = std::make_shared<ZQSessionFreshness>();
        notifier = std::make_shared<RecordingNotifier>();
        // The notifier goes to this factory alone. The response factory below gets the same
        // collections and freshness object but has nothing to announce with.
        push = std::make_shared<ZQPushCommandFactory>(roomFactory, localUser, transient, persistent, notifier, freshness);
        responses = std::make_shared<ZQResponseCommandFactory>(localUser, transient, persistent, freshness);
    }
    // Runs the command on the calling thread, so its effect can be checked on the next line.
    static void run(const std::shared_ptr<ICommand>& command) { command->process(); }
    // Files a pending one-to-one room. The other person is named after the uuid, so 42 becomes
    // "U42", the same name the invitation tests give the sender.
    std::shared_ptr<TransientChatRoom> pendingWith(int uuid, const std::string& id = "CHAT-1") {
        auto room = roomFactory->createPendingTransientChatRoom(ChatRoomId(id), info(uuid, "U" + std::to_string(uuid)));
        transient->addChatRoom(room);
        return room;
    }

    std::shared_ptr<ChatRoomCollection<TransientChatRoom>> transient;
    std::shared_ptr<ChatRoomCollection<PersistentChatRoom>> persistent;
    std::shared_ptr<ZQSessionFreshness> freshness;
    std::shared_ptr<RecordingNotifier> notifier;
    std::shared_ptr<ZQPushCommandFactory> push;
    std::shared_ptr<ZQResponseCommandFactory> responses;
};

// Every refused construction, with the argument its message names (the first null one).
TEST_F(ChatCommandsTest, NullChecksOfBothFactories) {
    auto msg = pushed(user(2, "Ann"), "x", 1);
    auto ann = user(2, "Ann");
    ChatRoomId id("CH-1");
    // The constructor accepts nulls and the create methods check them. With several collaborators
    // missing at once, the message also shows which is checked first: the typing command names
    // persistentChatRooms although transientChatRooms is null too.
    ZQPushCommandFactory bare(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Has everything but the notifier, so the transient message command can be refused for that
    // reason alone. Its sender is null as well, yet the notifier is the one named.
    ZQPushCommandFactory noNotifier(roomFactory, localUser, transient, persistent, nullptr, freshness);
    ZQResponseCommandFactory bareResponses(nullptr, nullptr, nullptr, nullptr);
    struct SignOn : IZQSignOnListener {
        void onSignOnSuccess(int, const std::string&) override {}
        void onSignOnFailed(const std::string&) override {}
    };
    // A real listener is needed to get as far as the name check. With a null listener and an empty
    // name, the listener is the one reported.
    const auto signOn = std::make_shared<SignOn>();
    // The create call is wrapped so that it runs inside the try block below. The lambdas capture
    // the locals above by reference, which is fine as long as the table does not outlive this test
    // body.
    struct Case {
        std::function<void()> make;
        std::string message;
    };
    // Checks happen while the command is built, not when it runs: none of these lambdas calls
    // process(). A zero uuid and an empty name are refused like nulls but have their own wording.
    const std::vector<Case> cases = {
        {[&] { bare.createAddMessageToPersistentChatRoomCommand(id, msg); }, "Argument is null: notifier"},
        {[&] { push->createAddMessageToPersistentChatRoomCommand(id, nullptr); }, "Argument is null: chatMessage"},
        {[&] { noNotifier.createAddMessageToTransientChatRoomCommand(id, msg, nullptr); }, "Argument is null: notifier"},
        {[&] { push->createAddMessageToTransientChatRoomCommand(id, msg, nullptr); }, "Argument is null: sender"},
        {[&] { push->createSoloTransientChatInviteCommand(id, nullptr, ann); }, "Argument is null: chatMessage"},
        {[&] { push->createIncrementalTransientChatInviteCommand(id, nullptr); }, "Argument is null: sender"},
        {[&] { bare.createTransientChatIgnoreCommand(id, msg, ann); }, "Argument is null: transientChatRooms"},
        {[&] { bare.createLocalUserAckRemotelyCommand(id); }, "Argument is null: transientChatRooms"},
        {[&] { push->createSubscribeUserToChatRoomCommand(id, 0, "a"); }, "Argument 'uuid' is equal to specified value '0'"},
        {[&] { push->createSubscribeUserToChatRoomCommand(id, 3, ""); }, "Argument is an empty string: name"},
        {[&] { bare.createDesubscribeUserFromChatRoomCommand(id, 3); }, "Argument is null: transientChatRooms"},
        {[&] { bare.createMakeChatRoomNonCopyableCommand(id); }, "Argument is null: persistentChatRooms"},
        {[&] { bare.createMarkAllRoomsAsMightBeStaleCommand(); }, "Argument is null: sessionFreshness"},
        {[&] { bare.createTypingNotificationCommand(id, "a", true); }, "Argument is null: persistentChatRooms"},
        {[&] { responses->createRefreshChatRoomsFailedCommand(nullptr, 1, "", false); }, "Argument is null: listener"},
        {[&] { responses->createRefreshChatRoomUsersFailedCommand(nullptr, false, 1, ""); }, "Argument is null: chatRoom"},
        {[&] { responses->createUpdateChatHistoryCommand(nullptr, {}, 0, false, "", std::nullopt); }, "Argument is null: chatTranscript"},
        {[&] { responses->createMessageSendSuccessCommand(persistentRoom(), nullptr); }, "Argument is null: chatMessage"},
        {[&] { responses->createMessageSendFailedCommand(nullptr, msg, 1, "x", false); }, "Argument is null: chatRoom"},
        {[&] { bareResponses.createTransientChatInviteSentCommand(id, 3); }, "Argument is null: transientChatRooms"},
        {[&] { responses->createSignOnToZQCommand(nullptr, 1, "a"); }, "Argument is null: listener"},
        {[&] { responses->createSignOnToZQCommand(std::shared_ptr<IZQSignOnListener>(), 1, ""); }, "Argument is null: listener"},
        {[&] { responses->createSignOnToZQCommand(signOn, 1, ""); }, "Argument is an empty string: name"},
        {[&] { responses->createSignOffFromZQCommand(nullptr); }, "Argument is null: listener"},
        {[&] { bareResponses.createSignOutDueToMultipleSignInCommand(); }, "Argument is null: sessionFreshness"},
        {[&] { responses->createHeartbeatFailedCommand(nullptr, 1, "x"); }, "Argument is null: heartbeatCallback"},
        {[&] { responses->createTestRoomStatusFailureCommand(nullptr); }, "Argument is null: callback"},
        {[&] { bareResponses.createTransientChatCreatedCommand(id, "CH-2", {}, {}, 0); }, "Argument is null: transientChatRooms"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        try {
            cases[i].make();
            // Reached when nothing was thrown. It does not end the test, so the remaining cases
            // still run, and the index says which row failed.
            ADD_FAILURE() << "case " << i << " built a command";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), cases[i].message) << "case " << i;
        }
    }
}

// Room ids are matched without regard to case: the first push creates the room as "ch-7", and the
// pushes to "CH-7" land in it. The room keeps the spelling it was created with, which is why the
// events say "ch-7".
TEST_F(ChatCommandsTest, FirstMessageOfANewChatAnnouncesTheChatThenTheMessageOnce) {
    auto ann = user(2, "Ann");
    auto message = pushed(ann, "hello", 10);
    run(push->createAddMessageToTransientChatRoomCommand(ChatRoomId("ch-7"), message, ann));
    // A separate message object built from the same sender, text and number as the first. It is
    // recognised as a repeat and is neither announced nor counted.
    run(push->createAddMessageToTransientChatRoomCommand(ChatRoomId("CH-7"), pushed(ann, "hello", 10), ann));
    run(push->createAddMessageToTransientChatRoomCommand(ChatRoomId("CH-7"), pushed(ann, "again", 11), ann));
    EXPECT_EQ(notifier->events, (std::vector<std::string>{"chat ch-7 Ann", "message ch-7 hello", "message ch-7 again"}));
    auto room = transient->findChatRoom(ChatRoomId("CH-7"));
    // Stops the test here if the room is missing, since the lines below dereference it.
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->isActive());
    EXPECT_TRUE(room->isAcknowledged());
    EXPECT_EQ(room->unreadCount(), 2);  // the repeat counted nothing
    // Three pushes lead to one request for the room's details. This is checked before the push to
    // CH-8 below, which makes another room.
    EXPECT_EQ(requester->calls, (std::vector<std::string>{"requestQueryRoomDetails ch-7"}));

    // The local user's own text from another device makes a room but announces nothing.
    run(push->createAddMessageToTransientChatRoomCommand(ChatRoomId("CH-8"), pushed(localUser, "mine", 12), localUser));
    EXPECT_NE(transient->findChatRoom(ChatRoomId("CH-8")), nullptr);
    // Still the three events from above, so neither the new room nor its message was announced.
    EXPECT_EQ(notifier->events.size(), 3u);
}

// A persistent push never creates its room: the message to PCHAT-9, which is not in the
// collection, is dropped. A transient push for an unknown id makes a room instead.
TEST_F(ChatCommandsTest, PersistentPushesCountAndAnnounce) {
    auto room = persistentRoom();
    persistent->addChatRoom(room);
    // Starts the count at 1, so that the reset by the user's own message becomes visible.
    room->incrementUnreadCount();
    run(push->createAddMessageToPersistentChatRoomCommand(ChatRoomId("PCHAT-9"), pushed(user(2, "Ann"), "lost", 1)));
    run(push->createAddMessageToPersistentChatRoomCommand(ChatRoomId("pchat-1"), pushed(localUser, "mine", 2)));
    // The local user's own text clears the unread count instead of adding to it, and it is not
    // announced.
    EXPECT_EQ(room->unreadCount(), 0);
    run(push->createAddMessageToPersistentChatRoomCommand(ChatRoomId("PCHAT-1"), pushed(user(2, "Ann"), "hi", 3)));
    EXPECT_EQ(notifier->events, (std::vector<std::string>{"message PCHAT-1 hi"}));
    // Counted from the reset: 0 plus the message from Ann.
    EXPECT_EQ(room->unreadCount(), 1);
}

// Walks through the three outcomes of a solo invitation: a pending room with the inviter takes
// over the new id, an active one-to-one room does the same, and with neither a new room is made.
TEST_F(ChatCommandsTest, SoloInvitationsTransferToAPendingOrOldRoomElseCreateOne) {
    auto pending = pendingWith(42, "CHAT-b");
    auto alsoEligible = pendingWith(42, "CHAT-a");  // sorts first: it takes the id
    auto bob = user(42, "U42");
    // Both pending rooms are with user 42, so both qualify. "CHAT-a" sorts before "CHAT-b" and is
    // re-filed as CH-NEW, while the other keeps its id.
    run(push->createSoloTransientChatInviteCommand(ChatRoomId("CH-NEW"), pushed(bob, "hi", 5), bob));
    EXPECT_EQ(alsoEligible->roomId().str(), "CH-NEW");
    EXPECT_EQ(pending->roomId().str(), "CHAT-b");
    // The collection must find the same object under the new id; changing the id on the room alone
    // would not be enough.
    EXPECT_EQ(transient->findChatRoom(ChatRoomId("CH-NEW")), alsoEligible);
    EXPECT_EQ(alsoEligible->messages().back()->text(), "hi");
    // Still the two rooms from the start: the invitation moved one and added none.
    EXPECT_EQ(transient->getCount(), 2);
    EXPECT_EQ(notifier->events, (std::vector<std::string>{"message CH-NEW hi"}));  // acknowledged: its own
    // Emptied so that the last comparison covers just the next two invitations.
    notifier->events.clear();

    // An old active one-to-one room with the same person moves too.
    auto old = roomFactory->createExistingTransientChatRoom(ChatRoomId("CH-OLD"), info(50, "Cy"));
    transient->addChatRoom(old);
    auto cy = user(50, "Cy");
    run(push->createSoloTransientChatInviteCommand(ChatRoomId("CH-NEWER"), pushed(cy, "again", 6), cy));
    // The move is not limited to pending rooms: this one was created as an existing room and still
    // takes the new id.
    EXPECT_EQ(old->roomId().str(), "CH-NEWER");

    // Nobody qualifies: a new room, not yet acknowledged, with the forwarding text as banner.
    auto dee = user(60, "Dee");
    std::string forwarded = "forwarded by Eve";
    // No room with user 60 exists, so nothing can be moved.
    run(push->createSoloTransientChatInviteCommand(ChatRoomId("CH-DEE"), pushed(dee, "yo", 7), dee, forwarded));
    auto made = transient->findChatRoom(ChatRoomId("CH-DEE"));
    ASSERT_NE(made, nullptr);
    // A plain first message from a new sender makes a room that is already acknowledged; an
    // invitation leaves that to the user.
    EXPECT_FALSE(made->isAcknowledged());
    EXPECT_EQ(made->bannerText(), "forwarded by Eve");
    // The moved room announces its message, while the new room announces the chat and not the "yo"
    // inside it.
    EXPECT_EQ(notifier->events, (std::vector<std::string>{"message CH-NEWER again", "chat CH-DEE Dee"}));
}

TEST_F(ChatCommandsTest, MembershipTypingAndStalePushes) {
    auto room = roomFactory->createExistingTransientChatRoom(ChatRoomId("CH-1"), info(2, "Ann"));
    transient->addChatRoom(room);
    auto proom = persistentRoom("PCHAT-1");
    persistent->addChatRoom(proom);
    auto freshnessListener = std::make_shared<FreshnessRecorder>();
    // Registered by raw pointer, so the listener has to be removed before this test's shared
    // pointer goes away.
    freshness->addListener(freshnessListener.get());

    run(push->createSubscribeUserToChatRoomCommand(ChatRoomId("CH-1"), 3, "Bob"));
    EXPECT_EQ(room->getSubscribedUser(3)->user()->name(), "Bob");
    // Someone other than the local user leaves, so the transient room loses that member and stays
    // open.
    run(push->createDesubscribeUserFromChatRoomCommand(ChatRoomId("CH-1"), 3));
    EXPECT_EQ(room->getSubscribedUser(3), nullptr);
    // Typing is reported by name, not by uuid.
    run(push->createTypingNotificationCommand(ChatRoomId("CH-1"), "Ann", true));
    EXPECT_EQ(room->getTypingParticipant(), "Ann");
    run(push->createMakeChatRoomNonCopyableCommand(ChatRoomId("CH-1")));  // transient: nothing
    EXPECT_FALSE(room->isChatNonCopyable());
    // The same command does take effect in a persistent room, again found regardless of case.
    run(push->createMakeChatRoomNonCopyableCommand(ChatRoomId("pchat-1")));
    EXPECT_TRUE(proom->isChatNonCopyable());
    // One push marks the rooms of both collections, tells the notifier once and tells the
    // freshness listeners once.
    run(push->createMarkAllRoomsAsMightBeStaleCommand());
    EXPECT_TRUE(room->mightBeStale());
    EXPECT_TRUE(proom->mightBeStale());
    EXPECT_EQ(notifier->events, (std::vector<std::string>{"interrupted"}));
    EXPECT_EQ(freshnessListener->events, (std::vector<std::string>{"stale"}));

    auto listener = std::make_shared<RecordingTransientListener>();
    // Added after the pushes above, so its events hold nothing but the closing.
    room->addTransientChatRoomListener(listener);
    // When the one leaving is the local user, the room itself closes and drops out of the
    // collection.
    run(push->createDesubscribeUserFromChatRoomCommand(ChatRoomId("CH-1"), chat_test::kLocalUuid));
    EXPECT_TRUE(room->isClosed());
    EXPECT_EQ(transient->getCount(), 0);
    EXPECT_EQ(listener->events, (std::vector<std::string>{"t.closed"}));
    // User 99 is neither the local user nor a member added here, yet the persistent room is
    // removed. The uuid decides the outcome for transient rooms, not for this one.
    run(push->createDesubscribeUserFromChatRoomCommand(ChatRoomId("PCHAT-1"), 99));  // whoever left
    EXPECT_EQ(persistent->getCount(), 0);
    // The freshness object belongs to the fixture and outlives this body. Without the removal it
    // would be left with a pointer to a destroyed listener.
    freshness->removeListener(freshnessListener.get());
}

// A refresh treats the two kinds differently: the fetched list is complete for persistent rooms,
// so missing ones go, but not for transient rooms, so missing ones stay.
TEST_F(ChatCommandsTest, RefreshMergeKeepsObjectsAndRemovesMissingPersistentRooms) {
    auto kept = persistentRoom("PCHAT-1", "Old title");
    auto gone = persistentRoom("PCHAT-2", "Gone");
    persistent->addChatRoom(kept);
    persistent->addChatRoom(gone);
    auto oldTransient = roomFactory->createExistingTransientChatRoom(ChatRoomId("CH-1"), info(2, "Ann"));
    transient->addChatRoom(oldTransient);
    auto keptListener = std::make_shared<RecordingRoomListener>();
    kept->addChatRoomListener(keptListener);

    // Differs from the filed id in case, and must still be merged into the existing room rather
    // than added beside it.
    auto fetched = roomFactory->createPersistentChatRoom(ChatRoomId("pchat-1"), "New title", {10, 20, 30});
    // The same room a second time in one reply. Entries are applied in order, so this one wins.
    auto twice = roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-1"), "Newest", {1, 2, 3});
    auto fresh = roomFactory->createPersistentChatRoom(ChatRoomId("PCHAT-3"), "Fresh", {});
    auto newTransient = roomFactory->createExistingTransientChatRoom(ChatRoomId("CH-2"), info(3, "Bob"));
    auto callback = std::make_shared<FetchRecorder>();
    run(responses->createRefreshChatRoomsCommand({newTransient}, {fetched, fresh, twice}, callback));

    // The original object survives and takes the fetched values, so whoever holds it or listens to
    // it keeps working. The fetched object is not the one in the collection.
    EXPECT_EQ(persistent->findChatRoom(ChatRoomId("PCHAT-1")), kept);
    EXPECT_EQ(kept->roomTitle(), "Newest");
    // 3 comes from the last entry {1, 2, 3}; the first fetched entry would have left 30.
    EXPECT_EQ(kept->summaryColour().blue, 3);
    // Both titles were applied in turn, and the listener added before the refresh heard both.
    EXPECT_EQ(keptListener->events, (std::vector<std::string>{"title New title", "title Newest"}));
    EXPECT_EQ(persistent->findChatRoom(ChatRoomId("PCHAT-2")), nullptr);
    // There was no room under this id to merge into, so the fetched object itself is filed.
    EXPECT_EQ(persistent->findChatRoom(ChatRoomId("PCHAT-3")), fresh);
    EXPECT_EQ(transient->findChatRoom(ChatRoomId("CH-1")), oldTransient);  // not in the list: kept
    EXPECT_EQ(transient->findChatRoom(ChatRoomId("CH-2")), newTransient);
    EXPECT_EQ(callback->events, (std::vector<std::string>{"complete"}));

    // An empty message is passed on as it is, which leaves the two spaces in the text below. It is
    // not replaced by "Unknown error", as it is for history, heartbeat and send failures.
    run(responses->createRefreshChatRoomsFailedCommand(callback, -3, "", true));
    EXPECT_EQ(callback->events.back(), "failed -3  legacy");
}

// The reply to creating a chat does several things to the waiting room: it files it under the
// server's id, activates it, subscribes the invited users and confirms the message that was sent
// while it was pending.
TEST_F(ChatCommandsTest, CreationRekeysSubscribesActivatesAndConfirmsTheFirstMessage) {
    auto room = roomFactory->createPendingTransientChatRoom(ChatRoomId("CHAT-5"), std::vector<std::uint32_t>{2}, {});
    transient->addChatRoom(room);
    auto listener = std::make_shared<RecordingTransientListener>();
    room->addTransientChatRoomListener(listener);
    auto session = std::make_shared<SessionId>(1);
    auto text = messageFactory->createChatMessageForCurrentUser(IChatMessageFactory::MessageType::Text, "first");
    // Sent before the server knows the room. The creation reply, not a send reply, will confirm
    // it.
    room->sendMessage(text, session);
    // The screen sends the same text again once the room is active.
    struct Resend : ITransientChatRoomListener {
        std::function<void()> then;
        void onActivated() override { then(); }
    };
    auto resend = std::make_shared<Resend>();
    // Runs from inside the activation callback, while the creation command is still at work. The
    // captured locals outlive that call.
    resend->then = [&] { room->sendMessage(text, session); };
    room->addTransientChatRoomListener(resend);
    // Attached after the first send, so the record starts with what the creation reply does.
    auto states = std::make_shared<StateRecorder>();
    text->addMessageListener(states);

    // The pending id is given in lower case and still finds the room.
    run(responses->createTransientChatCreatedCommand(ChatRoomId("chat-5"), "CH-SERVER", {info(2, "Ann")}, {}, 777));
    EXPECT_EQ(transient->findChatRoom(ChatRoomId("CHAT-5")), nullptr);
    EXPECT_EQ(transient->findChatRoom(ChatRoomId("CH-SERVER")), room);
    EXPECT_TRUE(room->isActive());
    // The second send of the same message, made during activation, did not add it to the room
    // again.
    ASSERT_EQ(room->messages().size(), 1u);
    // 777 is the last argument of the creation reply; the confirmed message takes it as its time.
    EXPECT_EQ(room->messages().front()->time(), 777);
    // The message must still be found by its id after the confirmation, as the same object.
    EXPECT_EQ(room->messageById(text->id()), text);
    EXPECT_EQ(text->state(), ChatMessageState::Sent);
    // Sent is told once, even though the text was sent a second time during activation.
    EXPECT_EQ(states->states, (std::vector<int>{ChatMessageState::Sent}));
    // The order matters here: activation is told first, then the one invited user.
    EXPECT_EQ(listener->events, (std::vector<std::string>{"t.activated", "t.usersInvited 1"}));

    // A reply for a room that left the collection does nothing.
    run(responses->createTransientChatCreatedCommand(ChatRoomId("CHAT-5"), "CH-X", {}, {}, 1));
    // The pending id is no longer in use since the room moved to CH-SERVER. A late reply for it
    // must not create a room under its new id.
    EXPECT_EQ(transient->findChatRoom(ChatRoomId("CH-X")), nullptr);
}

TEST_F(ChatCommandsTest, InvitationResultsReachTheRoomFoundWhenTheyRun) {
    auto room = roomFactory->createExistingTransientChatRoom(ChatRoomId("CH-4"), info(2, "Ann"));
    transient->addChatRoom(room);
    auto listener = std::make_shared<RecordingTransientListener>();
    room->addTransientChatRoomListener(listener);
    // The first list holds the users who were invited, the second those who could not be. Bob
    // becomes a member of the room.
    run(responses->createTransientChatInvitedUsersCommand(ChatRoomId("ch-4"), {info(3, "Bob")}, {}));
    EXPECT_NE(room->getSubscribedUser(3), nullptr);
    // Eve is in the failed list and is not subscribed.
    run(responses->createTransientChatInvitedUsersCommand(ChatRoomId("CH-4"), {}, {info(5, "Eve", false)}));
    EXPECT_EQ(room->getSubscribedUser(5), nullptr);
    // An empty reason is accepted and the listener is told all the same.
    run(responses->createTransientChatAllInvitesFailedCommand(ChatRoomId("CH-4"), ""));
    run(responses->createTransientChatInviteFailedCommand(ChatRoomId("CH-4"), 7, "Not entitled"));
    // Replies for a room that is gone are dropped.
    run(responses->createTransientChatInvitedUsersCommand(ChatRoomId("CH-GONE"), {info(8, "Gil")}, {}));
    run(responses->createTransientChatAllInvitesFailedCommand(ChatRoomId("CH-GONE"), "x"));
    run(responses->createTransientChatInviteFailedCommand(ChatRoomId("CH-GONE"), 7, "x"));
    // An invitation reply reports the number invited even when it is 0, and reports failures when
    // there are some: Bob's reply gives one event, Eve's gives two. The three replies for CH-GONE
    // add nothing.
    EXPECT_EQ(listener->events,
              (std::vector<std::string>{"t.usersInvited 1", "t.usersInvited 0", "t.invitesFailed 1",
                                        "t.allInvitesFailed", "t.inviteFailed 7 Not entitled"}));
}

TEST_F(ChatCommandsTest, SendOutcomesSetTheStates) {
    struct Case {
        int code;
        bool transport;
        ChatMessageState::Value state;
    };
    // With the transport flag set, -16 has a state of its own and -5 falls under the general
    // transport failure. The same -5 without the flag is a plain send failure.
    const std::vector<Case> cases = {{-16, true, ChatMessageState::SendFailedCode16},
                                     {-5, true, ChatMessageState::SendFailedTransport},
                                     {-5, false, ChatMessageState::SendFailed}};
    // Not filed in the collection: the send commands are given the room itself, so there is no
    // lookup that could miss it.
    auto room = persistentRoom();
    auto listener = std::make_shared<RecordingRoomListener>();
    room->addChatRoomListener(listener);
    for (const auto& c : cases) {
        // A new message for each case, so a state settled by one failure cannot influence the
        // next.
        auto message = messageFactory->createChatMessageForCurrentUser(IChatMessageFactory::MessageType::Text, "t");
        run(responses->createMessageSendFailedCommand(room, message, c.code, "", c.transport));
        EXPECT_EQ(message->state(), c.state) << c.code;
    }
    // A failure without text still settles the message and is told as "Unknown error".
    EXPECT_EQ(listener->events.back(), "sendFailed t -5 Unknown error");
    auto message = messageFactory->createChatMessageForCurrentUser(IChatMessageFactory::MessageType::Text, "ok");
    auto states = std::make_shared<StateRecorder>();
    message->addMessageListener(states);
    run(responses->createMessageSendSuccessCommand(room, message));
    // A second success for a message that is already sent.
    run(responses->createMessageSendSuccessCommand(room, message));
    EXPECT_EQ(states->states, (std::vector<int>{ChatMessageState::Sent}));  // told once
    // The room listener is told on both runs, while the message listener, whose state did not
    // change the second time, is told once.
    EXPECT_EQ(std::count(listener->events.begin(), listener->events.end(), "sent ok"), 2);
}

TEST_F(ChatCommandsTest, FailuresWithoutTextStillReachTheirListeners) {
    auto transcript = std::make_shared<ChatTranscript>();
    struct Failures : IChatTranscriptListener {
        std::vector<std::string> seen;
        void onChatTranscriptCleared() override {}
        void onChatHistoryUpdated() override {}
        void onChatHistoryUpdateFailed(int code, const std::string& m, bool) override {
            seen.push_back(std::to_string(code) + " " + m);
        }
    };
    auto failures = std::make_shared<Failures>();
    auto registration = transcript->registerRetainedListener(failures);
    // The reason is empty on purpose: the command must still be built and must still reach the
    // listener.
    run(responses->createChatHistoryUpdateFailedCommand(transcript, -2, "", true));
    struct Beats : IHeartbeatListener {
        std::vector<std::string> seen;
        void onHeartbeatSuccessful(HeartbeatAction::Value) override {}
        void onHeartbeatFailed(int code, const std::string& m) override { seen.push_back(std::to_string(code) + " " + m); }
    };
    auto beats = std::make_shared<Beats>();
    run(responses->createHeartbeatFailedCommand(beats, -1, ""));
    // The code arrives as it was given, with the substitute text in place of the empty one.
    EXPECT_EQ(failures->seen, (std::vector<std::string>{"-2 Unknown error"}));
    EXPECT_EQ(beats->seen, (std::vector<std::string>{"-1 Unknown error"}));
}

TEST_F(ChatCommandsTest, IncrementalInvitesDeclinesAndRemoteAcknowledgements) {
    // Created before the pushes, so that the line about the duplicate room below is caught.
    chat_test::LogCapture log;
    auto ann = user(2, "Ann");
    // This kind of invitation carries no message, so the room starts empty. It is active at once
    // but waits to be acknowledged, and the chat is announced by its inviter's name.
    run(push->createIncrementalTransientChatInviteCommand(ChatRoomId("CH-3"), ann));
    auto room = transient->findChatRoom(ChatRoomId("CH-3"));
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->isActive());
    EXPECT_FALSE(room->isAcknowledged());
    EXPECT_TRUE(room->messages().empty());
    EXPECT_EQ(notifier->events, (std::vector<std::string>{"chat CH-3 Ann"}));

    // The same id again: refused by the collection, the first room stays as it was.
    run(push->createIncrementalTransientChatInviteCommand(ChatRoomId("ch-3"), user(3, "Bob")));
    // The same object as before, still Ann's: Bob's invitation neither replaced it nor was
    // announced.
    EXPECT_EQ(transient->findChatRoom(ChatRoomId("CH-3")), room);
    EXPECT_EQ(transient->getCount(), 1);
    EXPECT_EQ(notifier->events.size(), 1u);
    EXPECT_TRUE(log.waitFor("Tried to insert duplicate instance of chat room into the chat room collection."));

    // A decline: its message is added and the decliner leaves; nothing is announced.
    run(push->createTransientChatIgnoreCommand(ChatRoomId("CH-404"), pushed(ann, "lost", 3), ann));
    // Unlike a message push, a decline never makes a room, so the one for CH-404 just before this
    // is dropped.
    run(push->createTransientChatIgnoreCommand(ChatRoomId("CH-3"), pushed(ann, "not now", 4), ann));
    std::vector<std::string> texts;
    for (const auto& m : room->messages()) texts.push_back(m->text());
    // The decline goes in before the decliner is removed; the second text is the notice of
    // leaving.
    EXPECT_EQ(texts, (std::vector<std::string>{"not now", "has left the room"}));
    EXPECT_EQ(room->getSubscribedUser(2), nullptr);
    // Still the single announcement from the first invitation.
    EXPECT_EQ(notifier->events.size(), 1u);

    // Accepted on another device: acknowledged, nothing unread, told once.
    auto listener = std::make_shared<RecordingTransientListener>();
    room->addTransientChatRoomListener(listener);
    // Raises the count first, so that the acknowledgement has something to clear.
    room->incrementUnreadCount();
    run(push->createLocalUserAckRemotelyCommand(ChatRoomId("CH-404")));
    run(push->createLocalUserAckRemotelyCommand(ChatRoomId("CH-3")));
    // The room is acknowledged already, so this repeat tells the listener nothing.
    run(push->createLocalUserAckRemotelyCommand(ChatRoomId("CH-3")));
    EXPECT_TRUE(room->isAcknowledged());
    EXPECT_EQ(room->unreadCount(), 0);
    EXPECT_EQ(listener->events, (std::vector<std::string>{"t.acknowledged"}));
}

// Confirmations look the room up when they run: a room that left meanwhile is skipped, a room
// acknowledged locally already is not announced again, an ignore changes nothing.
TEST_F(ChatCommandsTest, AcknowledgeAndIgnoreConfirmations) {
    // A room made this way starts unacknowledged, which the check after the ignore confirmation
    // relies on.
    auto room = roomFactory->createTransientChatRoom(ChatRoomId("CH-5"), info(2, "Ann"));
    transient->addChatRoom(room);
    auto listener = std::make_shared<RecordingTransientListener>();
    room->addTransientChatRoomListener(listener);
    run(responses->createAcknowledgeTransientChatCommand(ChatRoomId("CH-9")));  // no such room
    // The room is found by its lower-case id but stays in the collection unacknowledged, and its
    // listener hears nothing.
    run(responses->createIgnoreTransientChatCommand(ChatRoomId("ch-5")));
    EXPECT_FALSE(room->isAcknowledged());
    EXPECT_TRUE(listener->events.empty());
    // This call is what produces the single event; the confirmation after it finds the work done.
    room->setAcknowledged();  // the user acknowledged it here first
    run(responses->createAcknowledgeTransientChatCommand(ChatRoomId("ch-5")));
    EXPECT_TRUE(room->isAcknowledged());
    EXPECT_EQ(listener->events, (std::vector<std::string>{"t.acknowledged"}));
    auto other = roomFactory->createTransientChatRoom(ChatRoomId("CH-6"), info(3, "Bob"));
    transient->addChatRoom(other);
    auto otherListener = std::make_shared<RecordingTransientListener>();
    other->addTransientChatRoomListener(otherListener);
    // The opposite order: nothing was acknowledged locally, so here the confirmation itself sets
    // the state and tells the listener.
    run(responses->createAcknowledgeTransientChatCommand(ChatRoomId("CH-6")));
    EXPECT_EQ(otherListener->events, (std::vector<std::string>{"t.acknowledged"}));
}

// Overrides the inner step that ExceptionLoggingCommand runs from process(), so the throw passes
// through the base class's own handling.
class Throwing : public ExceptionLoggingCommand {
protected:
    void processWithLoggedExceptions() override { throw std::runtime_error("room vanished"); }
};

// Two things are checked: the exception turns into exactly one error line, and it does not stop
// the pump from running the command queued behind it.
TEST_F(ChatCommandsTest, AThrowingCommandLogsOneErrorLineAndTheNextRuns) {
    struct Lines {
        std::mutex mutex;  // guards errors
        std::vector<std::string> errors;
    };
    // Shared with the tap by value, so the lines stay valid for as long as the tap is installed,
    // on whatever thread it is called.
    auto lines = std::make_shared<Lines>();
    // The console is shared by the whole process, so settings left by other tests are cleared
    // before the override.
    kxConsole_resetForTesting();
    platform::Value log = platform::Value::dictionary();
    log["stdoutLevel"] = "ERROR";
    log["logfileLevel"] = "NONE";
    kxConsole_overrideConfig(platform::Value::dictionary({{"LOG", log}}));
    // Receives log lines as they are written. Lines of other levels are dropped, so the count
    // below is about errors alone.
    kxConsole_installTap([lines](LogLevelType level, const std::string& text) {
        if (level != LogLevelType::ERROR) return;
        std::lock_guard guard(lines->mutex);
        lines->errors.push_back(text);
    });
    // Both go through the real queue and its pump, the second behind the one that throws.
    auto queue = CommandQueue::create();
    auto pump = CommandPump::create(queue);
    pump->start();
    auto ack = roomFactory->createTransientChatRoom(ChatRoomId("CH-1"), info(2, "Ann"));
    transient->addChatRoom(ack);
    // Queued first, so the acknowledgement can run only if the pump gets past the exception.
    queue->enqueue(std::make_shared<Throwing>());
    queue->enqueue(responses->createAcknowledgeTransientChatCommand(ChatRoomId("CH-1")));
    // Runs the main loop until the second command has taken effect or the limit is reached. It
    // does not end the test on failure, so the console is still restored below.
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return ack->isAcknowledged(); }, 5));
    pump.reset();
    // An empty tap takes the place of the recording one, and the reset then drops the overridden
    // levels for the tests that follow.
    kxConsole_installTap(KXConsoleTap());
    kxConsole_resetForTesting();
    std::lock_guard guard(lines->mutex);
    // Also guards the access to the first entry below.
    ASSERT_EQ(lines->errors.size(), 1u);
    // The line is the error's message and nothing more, after the source and category.
    const std::string& line = lines->errors[0];
    const auto category = line.find("LOG: ");
    ASSERT_NE(category, std::string::npos) << line;
    // "LOG: " is five characters long, so the text five places on is the message itself. Comparing
    // the whole remainder rejects anything added after it.
    EXPECT_EQ(line.substr(category + 5), "room vanished") << line;
}

// An invitation under the id of a one-to-one room the user already has, while an older room with
// the same person sorts first: the older room stays where it is (re-filed under a taken id it would
// fall out of the list), and the room already under the id takes the message.
TEST_F(ChatCommandsTest, ASoloInvitationLeavesAnotherRoomOffTheIdAlreadyTaken) {
    // Chosen by sort order alone, this room would take the invitation, as "CHAT-a" does in the
    // test of solo invitations.
    auto older = pendingWith(42, "CH-0");  // sorts first
    auto current = pendingWith(42, "CH-NEW");
    auto bob = user(42, "U42");
    // The id of the invitation is already the id of the second room, so no room has to move.
    run(push->createSoloTransientChatInviteCommand(ChatRoomId("CH-NEW"), pushed(bob, "hi", 5), bob));
    EXPECT_EQ(older->roomId().str(), "CH-0");
    // Looked up in the collection as well, because a room can keep its id and still be lost from
    // the list.
    EXPECT_EQ(transient->findChatRoom(ChatRoomId("CH-0")), older);
    EXPECT_EQ(transient->findChatRoom(ChatRoomId("CH-NEW")), current);
    // Nothing was lost and nothing was added.
    EXPECT_EQ(transient->getCount(), 2);
    // Calling back() on an empty list is undefined, so the test stops here if the message went
    // elsewhere.
    ASSERT_FALSE(current->messages().empty());
    EXPECT_EQ(current->messages().back()->text(), "hi");
}

}  // namespace
