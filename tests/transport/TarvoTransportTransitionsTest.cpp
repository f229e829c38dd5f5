// The transport's state machine with states of the test's own: transitions, startup, stop, requests
// without a session, the order of moves and requests.
#include "tests/transport/TarvoTransportUnitTestSupport.h"

namespace transport_unit_test {

// The state being left has the last word: when A is asked to go and answers with a transition of
// its own, that one is applied instead, and B never hears a thing.
TEST_F(TransportUnit, TransitionReplacedByTheLeavingStateKeepsItCurrentAndAppliesTheReplacement) {
    auto a = journalState("A");
    auto b = journalState("B");
    auto c = journalState("C");
    transport_ = TarvoTransport::create(a, true);
    ASSERT_EQ(transport_->state(), a);
    // Drops whatever A noted while the transport was being created, so the list compared below
    // holds just the events of this one transition.
    clearJournal();

    // A gives this answer to the first willBecomeInactive and null to the next. The move to B
    // therefore turns into a move to C, and the move to C goes through.
    a->replaceOnWillBecomeInactive = TarvoTransportTransition::transitionToState(c);
    transport_->applyTransition(TarvoTransportTransition::transitionToState(b));

    EXPECT_EQ(transport_->state(), c);
    // The first A.willBecomeInactive belongs to the move to B, the second to the move to C, since
    // the replacement asks the leaving state again. Both "will" events of the real switch come
    // before both "did" events.
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.willBecomeInactive", "A.willBecomeInactive",
                                                   "C.willBecomeActive", "A.didBecomeInactive",
                                                   "C.didBecomeActive"}));
    // A state is tied to its transport for as long as it is current: the one left loses its
    // pointer and its active flag, and the new one gains both.
    EXPECT_EQ(a->transport(), nullptr);
    EXPECT_FALSE(a->isActiveState());
    EXPECT_EQ(c->transport(), transport_.get());
    EXPECT_TRUE(c->isActiveState());
    const auto events = logEvents();
    ASSERT_FALSE(events.empty());
    // The last log line must name A and C directly, which shows that no switch by way of B was
    // recorded.
    EXPECT_NE(events.back().find("Switching state from " + a->description() + " to " + c->description()),
              std::string::npos)
        << events.back();
}

TEST_F(TransportUnit, NullTransitionsAndTransitionsWithoutStateLeaveTheStateCurrent) {
    auto a = journalState("A");
    transport_ = TarvoTransport::create(a, false);
    clearJournal();
    transport_->applyTransition(nullptr);
    transport_->applyTransition(std::make_shared<TarvoTransportTransition>());
    EXPECT_EQ(transport_->state(), a);
    EXPECT_TRUE(journal().empty());
    // A nil move, then work queued behind it: by the time that work runs, the nil move has had
    // its turn, and A is still current and heard nothing else.
    transport_->moveToState(nullptr);
    transport_->applicationDidBecomeActive();
    // One activation yields two notes, the second asking for a heartbeat. Waiting for fewer than
    // two could read the journal between them.
    ASSERT_TRUE(waitFor([&] { return journal().size() >= 2; }));
    EXPECT_EQ(transport_->state(), a);
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.applicationDidBecomeActive", "A.needsHeartbeat"}));
}

// Startup is left again within the same applyTransition call, which is why the checks below read
// the state at once and wait for nothing.
TEST_F(TransportUnit, StartupHandsOverToRunningInOneApplication) {
    auto observer = RecordingObserver::create();
    transport_ = TarvoTransport::create(TarvoTransportStateLogoff::logoffStateNoReset(), true);
    transport_->addStateObserver(observer);
    // Set before the transition, because Startup records this name as the last seen user, both in
    // the defaults and for the running process.
    transport_->setLoggedInUsername("ALICE");

    transport_->applyTransition(TarvoTransportTransition::transitionToState(TarvoTransportStateStartup::startup()));

    EXPECT_EQ(transport_->state()->className(), "TarvoTransportStateRunning");
    EXPECT_TRUE(transport_->isReadyForRequests());
    const auto events = logEvents();
    // The lookups below count back from the end. With fewer than three events the unsigned
    // subtraction would wrap round and index far outside the vector.
    ASSERT_GE(events.size(), 3u);
    const auto switching = [&](std::size_t fromEnd) { return events[events.size() - fromEnd]; };
    // The two switches follow each other, Running announcing itself in between.
    EXPECT_NE(switching(3).find("to <TarvoTransportStateStartup"), std::string::npos) << switching(3);
    EXPECT_NE(switching(2).find("to <TarvoTransportStateRunning"), std::string::npos) << switching(2);
    EXPECT_NE(switching(1).find("Running state did become active"), std::string::npos) << switching(1);
    EXPECT_EQ(observer->events(), (std::vector<std::string>{"launchStateDidComplete", "runningStateDidStart"}));
    EXPECT_EQ(platform::UserDefaults::standard().string(TarvoTransportStateStartup::kLastSeenUserKey), "ALICE");
    EXPECT_EQ(TarvoTransportStateStartup::lastSeenUserSinceStart(), "ALICE");

    // Logging off with reset forgets the user seen since launch, not the stored default.
    transport_->applyTransition(TarvoTransportTransition::transitionToState(TarvoTransportStateLogoff::logoffState()));
    // The last seen user is kept twice: the copy since launch goes with logoffState(), while the
    // stored default stays until clearLastSeenUser() removes it.
    EXPECT_FALSE(TarvoTransportStateStartup::lastSeenUserSinceStart());
    EXPECT_EQ(platform::UserDefaults::standard().string(TarvoTransportStateStartup::kLastSeenUserKey), "ALICE");
    EXPECT_FALSE(transport_->isReadyForRequests());
    EXPECT_EQ(observer->count("runningStateDidStop"), 1u);
    TarvoTransportStateStartup::clearLastSeenUser();
    EXPECT_FALSE(platform::UserDefaults::standard().string(TarvoTransportStateStartup::kLastSeenUserKey));
}

// Compare the log-off in the startup test, which leaves Running by a transition and gives the
// observer one runningStateDidStop; stop() leaves the same state in silence.
TEST_F(TransportUnit, StopLeavesRunningWithoutAnnouncingItAndIsNoLongerReady) {
    auto observer = RecordingObserver::create();
    transport_ = TarvoTransport::create(TarvoTransportStateRunning::runningState(), true);
    transport_->addStateObserver(observer);
    ASSERT_TRUE(transport_->isReadyForRequests());
    transport_->stop();
    // stop() leaves no state behind at all, so code that reads state() afterwards has to reckon
    // with null.
    EXPECT_EQ(transport_->state(), nullptr);
    EXPECT_FALSE(transport_->isReadyForRequests());
    EXPECT_FALSE(observer->has("runningStateDidStop"));

    // With no state at all a request still gets its answer.
    std::atomic<int> code{0};
    transport_->enqueueRequestForAppId(149, 0, bytesOf("x"), nullptr,
                                       [&](std::int32_t, const platform::Data&, int failure) { code = failure; });
    // The code starts at 0, so a 1 can come only from the callback. It is atomic because the
    // answer may arrive on another thread, and the wait keeps the captured variable alive until
    // then.
    EXPECT_TRUE(waitFor([&] { return code.load() == 1; }));
}

// Every state but Startup and Running fails requests at once with code 1, in the order enqueued.
TEST_F(TransportUnit, StatesWithoutSessionFailRequestsAtOnceInOrder) {
    // AuthFailed is listed once from each of its two factories, so both variants have to fail
    // requests in the same way.
    const std::vector<std::shared_ptr<TarvoTransportState>> states = {
        TarvoTransportStateDisconnected::disconnectState(), TarvoTransportStateLogoff::logoffStateNoReset(),
        TarvoTransportStateTTLExpired::expiredState(), TarvoTransportStateAuthFailed::authFailedState(),
        TarvoTransportStateAuthFailed::authFailedStateAndNeedsVfob()};
    // Starts without a state, so that each one under test is entered through moveToState.
    transport_ = TarvoTransport::create(nullptr, true);
    for (const auto& state : states) {
        SCOPED_TRACE(state->className());
        // The move is not waited for. Requests made after it must still be answered by the new
        // state and not by the one from the previous round.
        transport_->moveToState(state);
        std::mutex resultsMutex;
        std::vector<std::string> results;
        auto record = [&](std::string result) {
            std::lock_guard guard(resultsMutex);
            results.push_back(std::move(result));
        };
        // A failed request hands back its own id and its own bytes next to the code, hence
        // "149:one:1".
        transport_->enqueueRequestForAppId(149, 0, bytesOf("one"), nullptr,
                                           [&](std::int32_t id, const platform::Data& payload, int failure) {
                                               record(std::to_string(id) + ":" + textOf(payload) + ":" +
                                                      std::to_string(failure));
                                           });
        // The lock has a callback of another shape: not answered is 1 and the result is 3, giving
        // "lock:1:3".
        transport_->enqueueTerminalLock("pw", [&](int notAnswered, int result) {
            record("lock:" + std::to_string(notAnswered) + ":" + std::to_string(result));
        });
        // A failed login has no request id or payload to return, so id and size are both 0 and
        // just the code is 1.
        transport_->enqueueCitrixLogin(platform::Value::dictionary({{"a", 1}}), nullptr,
                                       [&](std::int32_t id, const platform::Data& payload, int failure) {
                                           record("citrix:" + std::to_string(id) + ":" +
                                                  std::to_string(payload.size()) + ":" + std::to_string(failure));
                                       });
        transport_->enqueueRequestForAppId(150, 0, 0, bytesOf("two"), nullptr,
                                           [&](std::int32_t id, const platform::Data& payload, int failure) {
                                               record(std::to_string(id) + ":" + textOf(payload) + ":" +
                                                      std::to_string(failure));
                                           });
        // The callbacks hold references to the mutex and the vector of this round, so the round
        // must not end before all four have answered.
        ASSERT_TRUE(waitFor([&] {
            std::lock_guard guard(resultsMutex);
            return results.size() == 4;
        }));
        std::lock_guard guard(resultsMutex);
        EXPECT_EQ(results, (std::vector<std::string>{"149:one:1", "lock:1:3", "citrix:0:0:1", "150:two:1"}));
        // Failing requests is no reason to move: the state that refused them is still current.
        EXPECT_EQ(transport_->state(), state);
    }
}

TEST_F(TransportUnit, MovesAndRequestsReachTheStatesInTheOrderMade) {
    auto a = journalState("A");
    auto b = journalState("B");
    auto c = journalState("C");
    transport_ = TarvoTransport::create(nullptr, true);
    transport_->moveToState(a);
    // JournalState never calls the callbacks, so null ones will do here. The ids 1 and 2 tell
    // which state was current when each request came through.
    transport_->enqueueRequestForAppId(1, 0, bytesOf("1"), nullptr, nullptr);
    transport_->moveToState(b);
    transport_->enqueueRequestForAppId(2, 0, bytesOf("2"), nullptr, nullptr);
    transport_->moveToState(c);
    // C is the last move made, so once it is current the moves and requests before it have had
    // their turn.
    ASSERT_TRUE(waitFor([&] { return transport_->state() == c; }));
    // Keeps the arrivals and requests and leaves out the will and inactive events;
    // "didBecomeInactive" does not contain "didBecomeActive", so the search cannot mix them up.
    std::vector<std::string> seen;
    for (const auto& event : journal())
        if (event.find("request") != std::string::npos || event.find("didBecomeActive") != std::string::npos)
            seen.push_back(event);
    EXPECT_EQ(seen, (std::vector<std::string>{"A.didBecomeActive", "A.request:1", "B.didBecomeActive", "B.request:2",
                                              "C.didBecomeActive"}));
}

}  // namespace transport_unit_test
