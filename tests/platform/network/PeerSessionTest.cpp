/*
 * Runs a client session against simulated nearby peers and follows a connection from discovery to
 * its end. A peer that appears is announced to the delegate, which asks to connect; the result
 * comes back later as a state change or a failure, and data goes to the session's receive handler.
 * These deliveries need the main run loop, so each test pumps it until the expected state is
 * there.
 */
#include "platform/network/PeerSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/RunLoop.h"

namespace {

using platform::NearbyPeer;
using platform::PeerConnectionState;
using platform::PeerSession;
using platform::PeerSessionMode;

// Records what a session hears, and connects to every peer that becomes available.
struct Listener : platform::PeerSessionDelegate {
    // Connecting from inside the callback makes discovery lead straight to a connection attempt,
    // with a time-out of 5.
    void peerDidChangeState(PeerSession& session, const std::string& peerID, PeerConnectionState state) override {
        states.push_back(state);
        if (state == PeerConnectionState::Available && connects) session.connectToPeer(peerID, 5);
    }
    void connectionWithPeerFailed(PeerSession&, const std::string&, const platform::Error& error) override { failures.push_back(error.code); }
    std::vector<PeerConnectionState> states;
    std::vector<std::int64_t> failures;
    bool connects = true;
};

// The bound of 10 is longer than the listener's connection time-out of 5, so a timed-out attempt
// is reported before the wait gives up.
bool pumpUntil(const std::function<bool()>& condition) { return platform::RunLoop::main().runUntil(condition, 10); }

TEST(PeerSessionTest, AClientFindsThePeerOfItsIdConnectsAndReceivesUntilThePeerGoes) {
    auto listener = std::make_shared<Listener>();
    auto session = PeerSession::create("ReceiverTrackPad", "Tablet", PeerSessionMode::Client);
    session->setDelegate(listener);
    std::vector<std::string> received;
    session->setDataReceiveHandler([&](const platform::Data& data, const std::string& peer) {
        // The handler gets the peer's id; looking up the display name here checks that the session
        // knows the name while data is being delivered.
        received.push_back(std::string(data.begin(), data.end()) + "@" + session->displayNameForPeer(peer));
    });
    auto stranger = NearbyPeer::create("OtherGame", "Stranger");
    stranger->appear();
    auto phone = NearbyPeer::create("ReceiverTrackPad", "Phone");
    phone->appear();  // before the session is available: announced when it becomes so
    EXPECT_FALSE(phone->send({'x'})) << "nobody is connected";

    session->setAvailable(true);
    ASSERT_TRUE(pumpUntil([&] { return phone->isConnected() && listener->states.size() == 2; }));
    // Just two states, both from the phone: the stranger, created with another session id, is not
    // announced.
    EXPECT_EQ(listener->states, (std::vector{PeerConnectionState::Available, PeerConnectionState::Connected}));
    EXPECT_EQ(session->connectedPeers(), std::vector<std::string>{phone->peerID()});
    EXPECT_FALSE(stranger->isConnected());

    EXPECT_TRUE(phone->send({'h', 'i'}));
    ASSERT_TRUE(pumpUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0], "hi@Phone");

    phone->disappear();
    ASSERT_TRUE(pumpUntil([&] { return listener->states.size() == 3; }));
    EXPECT_EQ(listener->states.back(), PeerConnectionState::Disconnected);
    EXPECT_TRUE(session->connectedPeers().empty());
}

TEST(PeerSessionTest, APeerThatDoesNotAcceptFailsTheConnectionAfterTheTimeOut) {
    auto listener = std::make_shared<Listener>();
    auto session = PeerSession::create("ReceiverTrackPad", "Tablet", PeerSessionMode::Client);
    session->setDelegate(listener);
    session->setAvailable(true);
    auto phone = NearbyPeer::create("ReceiverTrackPad", "Phone");
    phone->setAcceptsConnections(false);
    phone->appear();
    // No state change tells of the refusal; it shows as a single failure once the time-out has
    // passed.
    ASSERT_TRUE(pumpUntil([&] { return listener->failures.size() == 1; }));
    EXPECT_EQ(listener->failures[0], PeerSession::kConnectionTimedOutCode);
    EXPECT_FALSE(phone->isConnected());
    phone->disappear();
    // Available was the first state, so the second is the phone's leaving.
    ASSERT_TRUE(pumpUntil([&] { return listener->states.size() == 2; }));
    EXPECT_EQ(listener->states.back(), PeerConnectionState::Unavailable) << "seen, never connected";
}

TEST(PeerSessionTest, DisconnectingFromAllPeersStopsTheirData) {
    auto listener = std::make_shared<Listener>();
    auto session = PeerSession::create("ReceiverTrackPad", "Tablet", PeerSessionMode::Client);
    session->setDelegate(listener);
    int received = 0;
    session->setDataReceiveHandler([&](const platform::Data&, const std::string&) { ++received; });
    session->setAvailable(true);
    auto phone = NearbyPeer::create("ReceiverTrackPad", "Phone");
    phone->appear();
    ASSERT_TRUE(pumpUntil([&] { return phone->isConnected(); }));
    phone->send({'a'});  // in flight as the session lets go
    session->disconnectFromAllPeers();
    EXPECT_FALSE(phone->isConnected());
    EXPECT_FALSE(phone->send({'b'}));
    // Lets the loop handle the 'a' sent before the disconnect: the session must drop it, while 'b'
    // was already refused at the sender.
    platform::RunLoop::main().pump();
    EXPECT_EQ(received, 0);
    phone->disappear();
}

}  // namespace
