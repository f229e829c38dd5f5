// The chat end to end: the client's chat core over the real transport against the test gateway's
// chat service and its scripted people.

#include <gtest/gtest.h>

#include <atomic>

#include "src/chat/core/commands/IZQResponseCommandFactory.h"
#include "src/chat/core/connection/IZQConnectionListener.h"
#include "src/chat/core/connection/ZQConnectionManager.h"
#include "src/chat/core/rooms/ChatRoomCollection.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/rooms/messages/ChatTranscript.h"
#include "src/chat/core/rooms/messages/IChatMessageFactory.h"
#include "src/chat/core/session/IZQNotifier.h"
#include "src/chat/core/session/IZQSessionListener.h"
#include "src/chat/core/session/ZQSession.h"
#include "src/chat/core/users/ChatRoomUser.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/factories/F2ZQFactory.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "testing/gateway/chat/ChatActors.h"
#include "testing/gateway/chat/ChatServices.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace chat_test {
namespace {

using testgateway::ChatServices;
using transport_test::waitFor;

// Pumps the main run loop (the chat's commands run there) until `pred` holds.
bool settle(const std::function<bool()>& pred, double seconds = 10) {
    return platform::RunLoop::main().runUntil(pred, seconds);
}

class RecordingNotifier : public IZQNotifier {
public:
    std::vector<std::string> heard;
    void onNewMessageReceived(const std::shared_ptr<TransientChatRoom>& room,
                              const std::shared_ptr<const ChatMessage>& m) override {
        heard.push_back("text " + room->roomId().str() + " " + m->senderName() + ": " + m->text());
    }
    void onNewMessageReceived(const std::shared_ptr<PersistentChatRoom>& room,
                              const std::shared_ptr<const ChatMessage>& m) override {
        heard.push_back("text " + room->roomId().str() + " " + m->senderName() + ": " + m->text());
    }
    void onNewChatReceived(const std::shared_ptr<TransientChatRoom>& room, const std::shared_ptr<const ChatUser>&) override {
        heard.push_back("chat " + room->roomId().str());
    }
    void onZQSessionInterrupted() override { heard.push_back("interrupted"); }
    void onCurrentViewedRoomChanged(const ChatRoomId&) override {}
    void clearCurrentViewedRoom() override {}
    bool isCurrentlyViewingAnyRoom() override { return false; }
    void clearAllNotifications() override {}
    bool has(const std::string& line) const { return std::find(heard.begin(), heard.end(), line) != heard.end(); }
    std::size_t count(const std::string& line) const {
        return static_cast<std::size_t>(std::count(heard.begin(), heard.end(), line));
    }
};

class Events : public IZQConnectionListener, public IZQSessionListener {
public:
    std::vector<std::string> heard;
    bool has(const std::string& line) const { return std::find(heard.begin(), heard.end(), line) != heard.end(); }
    void onSignInSucceeded(const std::shared_ptr<ZQSession>&) override { heard.push_back("signedIn"); }
    void onSignInFailed(const std::string& m) override { heard.push_back("signInFailed " + m); }
    void onSignOutInitiated() override {}
    void onSignOutSucceeded() override { heard.push_back("signedOut"); }
    void onSignOutDueToMultipleSignIn() override { heard.push_back("signedInElsewhere"); }
    void onSignOutDueToHeartbeatAction() override { heard.push_back("signedOutByHeartbeat"); }
    void onSignOutFailed(const std::string& m) override { heard.push_back("signOutFailed " + m); }
    void onSignInInitiated() override {}
    void onStateChanged(ZQConnectionState::Value, ZQConnectionState::Value) override {}
    void onDownloadRoomsFailure() override { heard.push_back("roomsFailed"); }
    void onChatUnreadCountChanged() override {}
    void onChatRoomsDownloadStarted() override { heard.push_back("roomsStarted"); }
    void onChatRoomsDownloadFinished() override { heard.push_back("roomsFinished"); }
    void onChatRoomsDownloadFailed(int code, const std::string& m) override {
        heard.push_back("roomsFailed " + std::to_string(code) + " " + m);
    }
    void onSessionMarkedAsMightBeStale() override { heard.push_back("stale"); }
    void onSessionSignedOutDueToMultipleSignIn() override {}
};

// Hands the chat pushes to the current session, as the app's session model does.
class PushForwarder : public platform::Object, public TarvoTransportRequestManagerPushObserver {
public:
    std::mutex mutex;  // guards session
    std::shared_ptr<ZQSession> session;
    std::atomic<int> dropped{0};  // chat pushes that found no session
    void tarvoTransportRequestManagerDidReceivePush(TarvoTransportRequestManager&, const platform::Data& payload,
                                                    std::int32_t applicationId) override {
        if (applicationId != ChatServices::kPipeApplicationId) return;
        std::shared_ptr<ZQSession> target;
        {
            std::lock_guard guard(mutex);
            target = session;
        }
        if (target) target->pushHandler(std::vector<char>(payload.begin(), payload.end()));
        else ++dropped;
    }
};

class ChatGatewayTest : public transport_test::GatewayScenario {
protected:
    void SetUp() override {
        GatewayScenario::SetUp();
        chat_ = ChatServices::install(*gateway_);
        chat_->addChatUser(ChatServices::kDemo, "Demo User", "Demo Firm", kUser);
        testgateway::ChatActors::Timing timing;
        timing.annTyping = std::chrono::milliseconds(50);
        timing.annReply = std::chrono::milliseconds(200);
        timing.bobInvite = std::chrono::hours(1);
        timing.caraEvery = std::chrono::hours(1);
        actors_ = testgateway::ChatActors::start(chat_, timing);
        ASSERT_TRUE(login());
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        TransactionManagerFactory::getFactory()->createInstance(
            std::make_unique<TransactionServerAppframeTransport>(transport_));
        forwarder_ = std::make_shared<PushForwarder>();
        transport_->addStateObserver(forwarder_);
        notifier_ = std::make_shared<RecordingNotifier>();
        events_ = std::make_shared<Events>();
        core_ = F2ZQFactory::create(TransactionManager::getInstance(TransactionServerRequest::TYPE_NAME), nullptr,
                                    notifier_);
        manager_ = core_->resolveZQConnectionManager();
        manager_->addConnectionListener(events_);
    }

    void TearDown() override {
        // Replies still on their way run first: a command left queued holds its room, and the room
        // the queue.
        waitFor([&] { return gateway_->isQuiet(); }, 5);
        settle([] { return false; }, 0.3);
        if (session_) session_->removeSessionListener(events_);
        {
            std::lock_guard guard(forwarder_->mutex);
            forwarder_->session.reset();
        }
        std::weak_ptr<ZQSession> session = session_;
        session_.reset();
        if (manager_) manager_->removeConnectionListener(events_);
        manager_.reset();
        core_.reset();
        actors_.reset();
        if (transport_) transport_->stop();
        // A request still in flight may hold the session last; its end then goes to the main queue.
        settle([&] { return session.expired(); }, 10);
        settle([] { return false; }, 0.2);
        TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
        chat_.reset();
        GatewayScenario::TearDown();
    }

    void signInAndRestore() {
        manager_->doSignIn();
        ASSERT_TRUE(settle([&] { return manager_->isSignedIn(); }));
        session_ = manager_->currentSession();
        {
            std::lock_guard guard(forwarder_->mutex);
            forwarder_->session = session_;
        }
        session_->addSessionListener(events_);
        session_->fetchChatRooms();
        ASSERT_TRUE(settle([&] { return events_->has("roomsFinished"); }));
    }

    std::shared_ptr<TransientChatRoom> transient(const std::string& id) {
        return session_->getTransientChatRooms()->findChatRoom(ChatRoomId(id));
    }
    std::shared_ptr<PersistentChatRoom> persistent(const std::string& id) {
        return session_->getPersistentChatRooms()->findChatRoom(ChatRoomId(id));
    }
    static std::size_t countText(const IChatRoom& room, const std::string& text) {
        std::size_t n = 0;
        for (const auto& m : room.messages()) n += m->text() == text ? 1 : 0;
        return n;
    }

    std::shared_ptr<ChatServices> chat_;
    std::unique_ptr<testgateway::ChatActors> actors_;
    std::shared_ptr<PushForwarder> forwarder_;
    std::shared_ptr<RecordingNotifier> notifier_;
    std::shared_ptr<Events> events_;
    std::shared_ptr<IZQFactory> core_;
    std::shared_ptr<ZQConnectionManager> manager_;
    std::shared_ptr<ZQSession> session_;
};

TEST_F(ChatGatewayTest, SignOnRestoreAndAConversationWithAnn) {
    ASSERT_NO_FATAL_FAILURE(signInAndRestore());
    EXPECT_EQ(session_->localUser()->uuid(), ChatServices::kDemo);
    EXPECT_EQ(session_->localUser()->name(), "Demo User");
    ASSERT_TRUE(persistent("PCHAT-RATES"));
    EXPECT_EQ(persistent("PCHAT-RATES")->roomTitle(), "Rates Desk");
    ASSERT_TRUE(persistent("PCHAT-FX"));
    EXPECT_TRUE(persistent("PCHAT-FX")->isChatNonCopyable());
    EXPECT_TRUE(persistent("PCHAT-ARCHIVE"));
    EXPECT_FALSE(persistent("PCHAT-OLD"));        // only invited: not restored
    EXPECT_FALSE(transient("CHAT-FWD-CARA"));     // forwarded rooms never come back
    ASSERT_TRUE(transient("CHAT-BOB-INVITE"));    // the open invitation, with its text
    EXPECT_EQ(countText(*transient("CHAT-BOB-INVITE"), "Got a minute for the switch?"), 1u);
    const auto ann = transient("CHAT-ANN-DEMO");
    ASSERT_TRUE(ann);
    EXPECT_EQ(ann->destinationUserId(), ChatServices::kAnn);

    auto text = ann->chatMessageFactory()->createChatMessageForCurrentUser(IChatMessageFactory::MessageType::Text,
                                                                           "Can you price the 5s?");
    ann->sendMessage(text, session_->sessionId());
    ASSERT_TRUE(settle([&] { return text->state() == ChatMessageState::Sent; }));
    EXPECT_EQ(chat_->lastText("CHAT-ANN-DEMO"), "Can you price the 5s?");
    ASSERT_TRUE(settle([&] { return countText(*ann, testgateway::ChatActors::annReplies()[0]) == 1; }));
    EXPECT_TRUE(notifier_->has("text CHAT-ANN-DEMO Ann Lee: Sounds good."));
    EXPECT_FALSE(ann->isParticipantTyping());  // her text ended her typing

    // A text the service refuses, and one it blocks.
    auto refused = ann->chatMessageFactory()->createChatMessageForCurrentUser(IChatMessageFactory::MessageType::Text,
                                                                              "#refuse this");
    ann->sendMessage(refused, session_->sessionId());
    auto blocked = ann->chatMessageFactory()->createChatMessageForCurrentUser(IChatMessageFactory::MessageType::Text,
                                                                              "#blocked this");
    ann->sendMessage(blocked, session_->sessionId());
    ASSERT_TRUE(settle([&] { return refused->state() != ChatMessageState::Pending && blocked->state() != ChatMessageState::Pending; }));
    EXPECT_EQ(refused->state(), ChatMessageState::SendFailed);
    EXPECT_EQ(blocked->state(), ChatMessageState::SendFailedCode16);
}

TEST_F(ChatGatewayTest, AnAcceptedInvitationCanBeAnswered) {
    ASSERT_NO_FATAL_FAILURE(signInAndRestore());
    const auto bob = transient("CHAT-BOB-INVITE");
    ASSERT_TRUE(bob);
    EXPECT_FALSE(bob->isAcknowledged());
    bob->acknowledge();
    auto text = bob->chatMessageFactory()->createChatMessageForCurrentUser(IChatMessageFactory::MessageType::Text,
                                                                           "Sure, five minutes");
    bob->sendMessage(text, session_->sessionId());
    ASSERT_TRUE(settle([&] { return text->state() != ChatMessageState::Pending; }));
    EXPECT_EQ(text->state(), ChatMessageState::Sent);
    EXPECT_EQ(chat_->lastText("CHAT-BOB-INVITE"), "Sure, five minutes");
}

TEST_F(ChatGatewayTest, TextsWhileTheSessionWasAwayArriveOnce) {
    ASSERT_NO_FATAL_FAILURE(signInAndRestore());
    const auto rates = persistent("PCHAT-RATES");
    rates->fetchLatestHistory(true);
    ASSERT_TRUE(settle([&] { return rates->messages().size() >= 40; }));
    // Pushes stop reaching the session (its connection is away) while Cara writes.
    {
        std::lock_guard guard(forwarder_->mutex);
        forwarder_->session.reset();
    }
    chat_->post("PCHAT-RATES", ChatServices::kCara, "Written while you were away");
    ASSERT_TRUE(waitFor([&] { return forwarder_->dropped.load() == 1; }));
    {
        std::lock_guard guard(forwarder_->mutex);
        forwarder_->session = session_;
    }
    // Back: the service says every room may be stale; the latest page brings the text, once.
    gateway_->sendPush(ChatServices::kPipeApplicationId, 0, {'1', '0', '0', '4', '|'});
    ASSERT_TRUE(settle([&] { return events_->has("stale"); }));
    EXPECT_TRUE(notifier_->has("interrupted"));
    // A text both pushed and on the latest page is one message.
    chat_->post("PCHAT-RATES", ChatServices::kCara, "And one more");
    ASSERT_TRUE(settle([&] { return countText(*rates, "And one more") == 1; }));
    rates->fetchLatestHistory(true);
    ASSERT_TRUE(settle([&] { return countText(*rates, "Written while you were away") == 1; }));
    ASSERT_TRUE(settle([&] { return gateway_->isQuiet(); }));
    settle([] { return false; }, 0.2);
    EXPECT_EQ(countText(*rates, "Written while you were away"), 1u);
    EXPECT_EQ(countText(*rates, "And one more"), 1u);
    EXPECT_EQ(notifier_->count("text PCHAT-RATES Cara Diaz: And one more"), 1u);
}

TEST_F(ChatGatewayTest, ArchivePagedToItsStart) {
    ASSERT_NO_FATAL_FAILURE(signInAndRestore());
    const auto archive = persistent("PCHAT-ARCHIVE");
    archive->fetchLatestHistory(true);
    ASSERT_TRUE(settle([&] { return archive->messages().size() >= 50; }));
    std::size_t before = 0;
    for (int page = 0; page < 220 && archive->messages().size() < 10000; ++page) {
        before = archive->messages().size();
        archive->fetchMoreHistory(true);
        if (!settle([&] { return archive->messages().size() > before; }, 10)) break;
    }
    ASSERT_EQ(archive->messages().size(), 10000u);
    EXPECT_EQ(archive->messages().front()->text(), "Archive note 1");
    EXPECT_EQ(archive->messages().back()->text(), "Archive note 10000");
}

TEST_F(ChatGatewayTest, HeartbeatsOnTheClockUntilTheServiceEndsTheSession) {
    ASSERT_NO_FATAL_FAILURE(signInAndRestore());
    const auto heartbeats = [&] {
        std::size_t n = 0;
        for (const auto& body : chat_->bodies()) n += body.rfind("101/2200 ", 0) == 0 ? 1 : 0;
        return n;
    };
    // Second by second (the connection answers its own heartbeats meanwhile): the chat's first
    // heartbeat is due one interval after the session began, not before.
    // Once it is due, the clock waits for the heartbeat to reach the gateway (a loaded machine may
    // take a while), so the second it counts is the one it was sent at.
    int seconds = 0;
    while (heartbeats() == 0 && seconds < ZQConnectionManager::kHeartbeatIntervalSeconds + 5) {
        ASSERT_TRUE(liveTick());
        ++seconds;
        const bool due = seconds >= ZQConnectionManager::kHeartbeatIntervalSeconds - 1;
        settle([&] { return heartbeats() > 0; }, due ? 5.0 : 0.001);
    }
    EXPECT_GE(seconds, ZQConnectionManager::kHeartbeatIntervalSeconds - 1);
    EXPECT_LE(seconds, ZQConnectionManager::kHeartbeatIntervalSeconds + 1);
    ASSERT_EQ(heartbeats(), 1u);
    // The service now answers with -100: the next heartbeat (at once after a reconnection, once the
    // one in flight has its outcome) signs out.
    chat_->setHeartbeatSignOut(true);
    for (int attempt = 0; attempt < 50 && !events_->has("signedOutByHeartbeat"); ++attempt) {
        if (!manager_->currentSession()) break;
        session_->transportConnected();
        settle([&] { return events_->has("signedOutByHeartbeat"); }, 0.2);
    }
    ASSERT_TRUE(events_->has("signedOutByHeartbeat"));
    EXPECT_FALSE(manager_->currentSession());
}

TEST_F(ChatGatewayTest, ScriptedFailuresReachTheirListeners) {
    ChatServices::Script refused;
    refused.status = 17;
    refused.text = "Not entitled";
    chat_->setScript("2600", refused);
    manager_->doSignIn();
    ASSERT_TRUE(settle([&] { return events_->has("signInFailed Not entitled"); }));
    EXPECT_FALSE(manager_->currentSession());

    // A sign-on reply cut short, then a good one.
    ChatServices::Script cut;
    cut.truncate = true;
    chat_->setScript("2600", cut);
    manager_->doSignIn();
    ASSERT_TRUE(settle([&] {
        return events_->has("signInFailed Unexpected end of response data - possibly due to bad coverage");
    }));
    chat_->clearScripts();

    // The restore answers no JSON: the session falls back to the older room list.
    ChatServices::Script garbage;
    garbage.notJson = true;
    chat_->setScript("createOrRestoreSession", garbage);
    ASSERT_NO_FATAL_FAILURE(signInAndRestore());
    EXPECT_TRUE(persistent("PCHAT-RATES"));
    EXPECT_TRUE(persistent("PCHAT-FX")->isChatNonCopyable());
    EXPECT_EQ(session_->getTransientChatRooms()->getCount(), 0);
    std::size_t legacy = 0;
    for (const auto& body : chat_->bodies()) legacy += body == "101/3800 3800|1|" ? 1 : 0;
    EXPECT_EQ(legacy, 1u);
}

TEST_F(ChatGatewayTest, SigningOnElsewhereEndsThisSession) {
    ASSERT_NO_FATAL_FAILURE(signInAndRestore());
    // The same chat user signs on somewhere else.
    chat_->signOnElsewhere(ChatServices::kDemo);
    session_->transportConnected();  // this session's next request
    ASSERT_TRUE(settle([&] { return events_->has("signedInElsewhere"); }));
    EXPECT_FALSE(manager_->currentSession());
}

}  // namespace
}  // namespace chat_test

namespace chat_test {
namespace {

// The restored room's users give Ann's firm; her pushed text and her solo invitation name her
// alone, and must not wipe it (the participants list shows it under her name).
TEST_F(ChatGatewayTest, PushesFromAMemberKeepHerFirmName) {
    ASSERT_NO_FATAL_FAILURE(signInAndRestore());
    const auto ann = transient("CHAT-ANN-DEMO");
    ASSERT_TRUE(ann);
    const auto firm = [&] {
        const auto member = ann->getSubscribedUser(ChatServices::kAnn);
        return member ? member->user()->customerName() : std::string("(not a member)");
    };
    ASSERT_EQ(firm(), "Lee Capital");

    chat_->post("CHAT-ANN-DEMO", ChatServices::kAnn, "Morning");
    ASSERT_TRUE(settle([&] { return countText(*ann, "Morning") == 1; }));
    EXPECT_EQ(firm(), "Lee Capital");

    const auto invited = chat_->inviteToNewChat(ChatServices::kAnn, ChatServices::kDemo, "A new one");
    ASSERT_TRUE(settle([&] { return countText(*ann, "A new one") == 1 || transient(invited) != nullptr; }));
    ASSERT_TRUE(settle([&] { return gateway_->isQuiet(); }));
    EXPECT_EQ(firm(), "Lee Capital");
}

}  // namespace
}  // namespace chat_test
