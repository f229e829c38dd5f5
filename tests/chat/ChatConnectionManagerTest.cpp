// The connection manager's transitions as event sequences.

#include <gtest/gtest.h>

#include <algorithm>

#include "src/chat/core/connection/CocoaZQConnectionListener.h"
#include "src/chat/core/connection/IZQConnectionListener.h"
#include "src/chat/core/connection/IZQConnectionRequester.h"
#include "src/chat/core/connection/ZQConnectionListenerProtocol.h"
#include "src/chat/core/connection/ZQConnectionManager.h"
#include "src/chat/core/session/ZQSession.h"
#include "src/chat/factories/ZQSessionFactory.h"
#include "src/transport/commands/queue/CommandQueue.h"
#include "tests/chat/ChatTestSupport.h"
#include "tests/chat/ChatWireSupport.h"

namespace chat_test {
namespace {

// Drives the connection manager through sign-in, sign-out, refresh and stop, and compares the
// events it announces with exact sequences. The fake requester holds each listener until a test
// replies through it, so the tests decide when and how a request ends. The log turns events into
// text, with the new state before the old: a full cycle runs 1 to 2 on sign-in, 2 to 0 on success,
// 0 to 3 on sign-out and 3 to 1 when that succeeds. The last test attaches a bridge next to the
// log and requires both to hear the same events.
class FakeConnectionRequester : public IZQConnectionRequester {
public:
    std::vector<std::shared_ptr<IZQSignOnListener>> signOns;
    std::vector<std::shared_ptr<IZQSignOffListener>> signOffs;
    void requestSignOn(const std::shared_ptr<IZQSignOnListener>& l) override { signOns.push_back(l); }
    void requestSignOff(const std::shared_ptr<IZQSignOffListener>& l) override { signOffs.push_back(l); }
};

// Holds the address of a manager pointer and owns nothing, so the log does not keep the manager
// alive.
class EventLog : public IZQConnectionListener {
public:
    explicit EventLog(ZQConnectionManager** manager) : manager_(manager) {}
    std::vector<std::string> events;
    void onSignInSucceeded(const std::shared_ptr<ZQSession>& s) override {
        // The suffix appears when the session is null or is not yet the manager's current one. A
        // plain "signInSucceeded" therefore also proves that currentSession() was set before the
        // event went out.
        events.push_back(std::string("signInSucceeded") + (s && s == (*manager_)->currentSession() ? "" : " (no session)"));
    }
    void onSignInFailed(const std::string& m) override { events.push_back("signInFailed " + m); }
    void onSignOutInitiated() override { events.push_back("signOutInitiated"); }
    void onSignOutSucceeded() override { events.push_back("signOutSucceeded"); }
    void onSignOutDueToMultipleSignIn() override { events.push_back("signOutDueToMultipleSignIn"); }
    void onSignOutDueToHeartbeatAction() override { events.push_back("signOutDueToHeartbeatAction"); }
    void onSignOutFailed(const std::string& m) override { events.push_back("signOutFailed " + m); }
    void onSignInInitiated() override { events.push_back("signInInitiated"); }
    void onStateChanged(ZQConnectionState::Value n, ZQConnectionState::Value o) override {
        events.push_back("state " + std::to_string(n) + " " + std::to_string(o));
    }
    void onDownloadRoomsFailure() override { events.push_back("downloadRoomsFailure"); }
    // Returns the events since the last call, joined by commas, and clears them. An empty string
    // means nothing was announced in between.
    std::string take() {
        std::string out;
        for (const auto& e : events) out += (out.empty() ? "" : ", ") + e;
        events.clear();
        return out;
    }

private:
    ZQConnectionManager** manager_;
};

class ChatConnectionManagerTest : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        connection = std::make_shared<FakeConnectionRequester>();
        pull = std::make_shared<RecordingPullRequester>();
        auto queue = CommandQueue::create();
        manager = ZQConnectionManager::create(connection, std::make_shared<ZQSessionFactory>(pull, settings, queue, nullptr),
                                              queue);
        raw = manager.get();
        log = std::make_shared<EventLog>(&raw);
        manager->addConnectionListener(log);
        // The second registration is deliberate: the expected sequences list each event once, so
        // adding the same listener again must not double its events.
        manager->addConnectionListener(log);
    }
    void TearDown() override {
        // The log leaves first, so nothing announced during teardown reaches it. One removal
        // matches the two additions above.
        manager->removeConnectionListener(log);
        // A sign-on or sign-off in flight holds the manager; these never finish.
        connection->signOns.clear();
        connection->signOffs.clear();
        manager.reset();
    }
    // Answers the latest sign-on request. A doSignIn() that reached the requester must come first,
    // because back() on an empty vector is undefined.
    void signOnSucceeds() { connection->signOns.back()->onSignOnSuccess(1004, "Dana Park"); }

    std::shared_ptr<FakeConnectionRequester> connection;
    std::shared_ptr<RecordingPullRequester> pull;
    std::shared_ptr<ZQConnectionManager> manager;
    ZQConnectionManager* raw = nullptr;
    std::shared_ptr<EventLog> log;
};

TEST_F(ChatConnectionManagerTest, SignInAndOut) {
    manager->doSignIn();
    EXPECT_EQ(log->take(), "state 2 1, signInInitiated");
    // Signing in again while a sign-on is pending sends a second request and repeats
    // signInInitiated, but the state stays 2, so no state event appears.
    manager->doSignIn();
    EXPECT_EQ(log->take(), "signInInitiated");
    EXPECT_EQ(connection->signOns.size(), 2u);
    signOnSucceeds();
    EXPECT_EQ(log->take(), "state 0 2, signInSucceeded");
    const auto session = manager->currentSession();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->localUser()->uuid(), 1004);
    EXPECT_EQ(session->localUser()->name(), "Dana Park");
    // Once signed in, a further doSignIn() is ignored, unlike the repeat during a pending sign-on.
    manager->doSignIn();
    EXPECT_EQ(log->take(), "");

    manager->doSignOut();
    EXPECT_EQ(log->take(), "state 3 0, signOutInitiated");
    manager->doSignOut();
    EXPECT_EQ(log->take(), "");
    // A failed sign-off goes back from 3 to 0 and keeps the very same session, so the user remains
    // signed in.
    connection->signOffs.back()->onSignOffFailed("Timed out");
    EXPECT_EQ(log->take(), "state 0 3, signOutFailed Timed out");
    EXPECT_EQ(manager->currentSession(), session);
    manager->doSignOut();
    connection->signOffs.back()->onSignOffSuccess();
    EXPECT_EQ(log->take(), "state 3 0, signOutInitiated, state 1 3, signOutSucceeded");
    EXPECT_FALSE(manager->currentSession());
}

TEST_F(ChatConnectionManagerTest, FailedSignOnAndForcedSignOut) {
    manager->doSignIn();
    connection->signOns.back()->onSignOnFailed("Not entitled");
    EXPECT_EQ(log->take(), "state 2 1, signInInitiated, state 1 2, signInFailed Not entitled");
    EXPECT_FALSE(manager->currentSession());

    manager->doSignIn();
    signOnSucceeds();
    const auto session = manager->currentSession();
    manager->doSignOut();
    log->take();
    // The sign-off request is still unanswered here. forceSignOut() completes the move from 3 to 1
    // without waiting for the reply.
    manager->forceSignOut();
    EXPECT_EQ(log->take(), "state 1 3, signOutSucceeded");
    manager->forceSignOut();
    EXPECT_EQ(log->take(), "");
    // A forced sign-out leaves the session in place, where a successful sign-off clears it. The
    // next sign-on, for the same user, then gets that same session back.
    EXPECT_EQ(manager->currentSession(), session);
    manager->doSignIn();
    signOnSucceeds();
    EXPECT_EQ(manager->currentSession(), session);
}

TEST_F(ChatConnectionManagerTest, SignedOutByTheService) {
    manager->doSignIn();
    signOnSucceeds();
    log->take();
    manager->onHeartbeatSuccessful(HeartbeatAction::Continue);
    EXPECT_EQ(log->take(), "");
    manager->onHeartbeatSuccessful(HeartbeatAction::SignOut);
    // The reason comes before the state change here, the reverse of doSignOut(), where the state
    // event leads. The state goes straight from 0 to 1 without passing through 3.
    EXPECT_EQ(log->take(), "signOutDueToHeartbeatAction, state 1 0");
    EXPECT_FALSE(manager->currentSession());

    manager->doSignIn();
    signOnSucceeds();
    log->take();
    // The failure enters through the session and comes out as a manager event. It carries neither
    // code nor message and leaves the state alone.
    manager->currentSession()->onFetchChatRoomsFailed(-3, "Bad response", false);
    EXPECT_EQ(log->take(), "downloadRoomsFailure");
    manager->currentSession()->onSignOutDueToMultipleSignIn();
    EXPECT_EQ(log->take(), "signOutDueToMultipleSignIn, state 1 0");
}

TEST_F(ChatConnectionManagerTest, RefreshGivesANewSessionForTheSameUser) {
    manager->doSignIn();
    signOnSucceeds();
    log->take();
    // Holding the old session keeps its address in use, so the inequality below cannot fail by the
    // new one landing at the same place.
    const auto before = manager->currentSession();
    manager->refreshSession();
    const auto after = manager->currentSession();
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->localUser()->name(), "Dana Park");
    EXPECT_NE(after->getPersistentChatRooms(), before->getPersistentChatRooms());
    // Refreshing swaps the session without any event, so listeners are not told of the new one.
    EXPECT_EQ(log->take(), "");
    EXPECT_TRUE(manager->isSignedIn());
}

TEST_F(ChatConnectionManagerTest, StopAtLogOffAnnouncesTheSignedOutState) {
    manager->doSignIn();
    signOnSucceeds();
    log->take();
    manager->stop();
    // stop() announces only the state change, with no signOutSucceeded as after forceSignOut(). A
    // second stop() finds the state already 1 and stays silent.
    EXPECT_EQ(log->take(), "state 1 0");
    EXPECT_FALSE(manager->currentSession());
    EXPECT_FALSE(manager->isSignedIn());
    manager->stop();
    EXPECT_EQ(log->take(), "");
}

// Each event of the manager reaches the target's method of the same name with its arguments (a
// message as the platform's text); a target gone before the bridge was removed hears nothing.
TEST_F(ChatConnectionManagerTest, BridgeForwardsEachEventToItsNamesakeAndSkipsAGoneTarget) {
    using Heard = std::vector<std::string>;
    // Writes the same text as the log for each event, so the two lists can be compared directly.
    struct Target : ZQConnectionListenerProtocol {
        explicit Target(std::shared_ptr<Heard> heard, ZQConnectionManager* manager) : heard(std::move(heard)), manager(manager) {}
        std::shared_ptr<Heard> heard;  // outlives the target
        ZQConnectionManager* manager;
        void onSignInSucceeded(const std::shared_ptr<ZQSession>& s) override {
            heard->push_back(std::string("signInSucceeded") + (s && s == manager->currentSession() ? "" : " (no session)"));
        }
        void onSignInFailed(const std::string& m) override { heard->push_back("signInFailed " + m); }
        void onSignOutInitiated() override { heard->push_back("signOutInitiated"); }
        void onSignOutSucceeded() override { heard->push_back("signOutSucceeded"); }
        void onSignOutDueToMultipleSignIn() override { heard->push_back("signOutDueToMultipleSignIn"); }
        void onSignOutDueToHeartbeatAction() override { heard->push_back("signOutDueToHeartbeatAction"); }
        void onSignOutFailed(const std::string& m) override { heard->push_back("signOutFailed " + m); }
        void onSignInInitiated() override { heard->push_back("signInInitiated"); }
        void onStateChanged(int n, int o) override { heard->push_back("state " + std::to_string(n) + " " + std::to_string(o)); }
        void onDownloadRoomsFailure() override { heard->push_back("downloadRoomsFailure"); }
    };
    auto heard = std::make_shared<Heard>();
    auto target = std::make_shared<Target>(heard, manager.get());
    auto bridge = CocoaZQConnectionListener::create(target);
    manager->addConnectionListener(bridge);
    // Every event, each as the connection log above hears it.
    auto take = [&] {
        // Both lists must agree in content and order. Both are then emptied, so each batch is
        // compared on its own.
        EXPECT_EQ(*heard, log->events);
        log->take();
        Heard out;
        out.swap(*heard);
        return out;
    };
    manager->doSignIn();
    connection->signOns.back()->onSignOnFailed(std::string("bad \xFF byte"));
    // The byte FF is never valid in UTF-8, so the bridge delivers the replacement character
    // U+FFFD, encoded as EF BF BD, in its place.
    EXPECT_EQ(heard->back(), "signInFailed bad \xEF\xBF\xBD byte");
    heard->back() = "signInFailed bad \xFF byte";  // the log hears the core's bytes
    take();
    manager->doSignIn();
    signOnSucceeds();
    manager->currentSession()->onFetchChatRoomsFailed(-3, "Bad response", false);
    manager->doSignOut();
    connection->signOffs.back()->onSignOffFailed("Timed out");
    manager->doSignOut();
    connection->signOffs.back()->onSignOffSuccess();
    manager->doSignIn();
    signOnSucceeds();
    manager->onHeartbeatSuccessful(HeartbeatAction::SignOut);
    manager->doSignIn();
    signOnSucceeds();
    manager->currentSession()->onSignOutDueToMultipleSignIn();
    const auto all = take();
    // Two lists that both lacked an event would still match, so this confirms that the steps above
    // really produced each kind.
    for (const char* name : {"signInInitiated", "signInSucceeded", "downloadRoomsFailure", "signOutInitiated",
                             "signOutFailed Timed out", "signOutSucceeded", "signOutDueToHeartbeatAction",
                             "signOutDueToMultipleSignIn", "state 0 2"}) {
        EXPECT_NE(std::find(all.begin(), all.end(), name), all.end()) << name;
    }

    // This drops the last strong reference, provided the bridge does not own its target. The
    // bridge stays registered, so the next sign-in still reaches it while the target's list must
    // remain empty.
    target.reset();
    manager->doSignIn();
    EXPECT_FALSE(log->events.empty());
    EXPECT_TRUE(heard->empty());
    // TearDown removes only the log, so the bridge is taken off here.
    manager->removeConnectionListener(bridge);
}

}  // namespace
}  // namespace chat_test
