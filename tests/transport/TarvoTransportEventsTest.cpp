// The transport's tick, the application's activity, observers, the session's identity, and the
// connection monitor.
#include "tests/transport/TarvoTransportUnitTestSupport.h"

namespace transport_unit_test {

// Ticks more than 10 s apart report the gap; the first tick after start never does.
TEST_F(TransportUnit, TicksReportGapsOfMoreThanTenSeconds) {
    auto a = journalState("A");
    transport_ = TarvoTransport::create(a, true);
    auto connection = TarvoConnection::create("IPHON_X-test", "localhost", 1);  // never started
    const struct {
        double advance;
        std::vector<std::string> expected;
    } ticks[] = {
        {0, {"A.timerRang"}},
        {10, {"A.timerRang"}},
        {11, {"A.inactive:11", "A.timerRang"}},
        {1, {"A.timerRang"}},
        {16, {"A.inactive:16", "A.timerRang"}},
    };
    for (const auto& tick : ticks) {
        SCOPED_TRACE(tick.advance);
        platform::Clock::advance(tick.advance);
        clearJournal();
        transport_->tarvoConnectionTimerRang(*connection);
        EXPECT_EQ(journal(), tick.expected);
        EXPECT_EQ(transport_->lastSeen(), static_cast<std::int64_t>(platform::Date::now().secondsSince1970));
    }
}

TEST_F(TransportUnit, ApplicationBecomingActiveReachesTheStateThenAsksForAHeartbeat) {
    auto a = journalState("A");
    transport_ = TarvoTransport::create(a, true);
    clearJournal();
    platform::NotificationCenter::defaultCenter().post(platform::Application::kDidBecomeActiveNotification);
    ASSERT_TRUE(waitFor([&] { return journal().size() == 2; }));
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.applicationDidBecomeActive", "A.needsHeartbeat"}));
    EXPECT_TRUE(waitForLines("Application did become active"));

    // Once stopped the transport no longer listens: a state made current after the stop hears
    // nothing of the notification.
    transport_->stop();
    transport_->applyTransition(TarvoTransportTransition::transitionToState(journalState("B")));
    clearJournal();
    platform::NotificationCenter::defaultCenter().post(platform::Application::kDidBecomeActiveNotification);
    transport_->moveToState(journalState("C"));  // queued after anything the post would have queued
    ASSERT_TRUE(waitFor([&] { return journal().size() >= 4; }));
    EXPECT_EQ(journal(), (std::vector<std::string>{"B.willBecomeInactive", "C.willBecomeActive", "B.didBecomeInactive",
                                                   "C.didBecomeActive"}));
}

TEST_F(TransportUnit, ObserversReceiveOnlyTheProtocolsTheyDeclare) {
    // Declares nothing, though it has methods of the same names.
    struct Undeclared : platform::Object {
        std::atomic<int> calls{0};
        void runningStateDidStart() { ++calls; }
        void launchStateDidComplete() { ++calls; }
    };
    // Declares the running protocol only.
    struct RunningOnly : platform::Object, TarvoTransportStateRunningObserver {
        std::atomic<int> started{0};
        std::atomic<int> completed{0};
        void runningStateDidStart() override { ++started; }
        void launchStateDidComplete() { ++completed; }
    };
    auto undeclared = std::make_shared<Undeclared>();
    auto runningOnly = std::make_shared<RunningOnly>();
    auto gone = RecordingObserver::create();
    transport_ = TarvoTransport::create(TarvoTransportStateLogoff::logoffStateNoReset(), true);
    transport_->addStateObserver(undeclared);
    transport_->addStateObserver(runningOnly);
    transport_->addStateObserver(runningOnly);  // once only
    transport_->addStateObserver(gone);
    transport_->addStateObserver(nullptr);
    gone.reset();
    EXPECT_EQ(transport_->stateObservers().size(), 2u);

    transport_->applyTransition(TarvoTransportTransition::transitionToState(TarvoTransportStateStartup::startup()));
    EXPECT_EQ(undeclared->calls, 0);
    EXPECT_EQ(runningOnly->started, 1);
    EXPECT_EQ(runningOnly->completed, 0);

    transport_->removeStateObserver(runningOnly);
    EXPECT_EQ(transport_->observersFor<TarvoTransportStateRunningObserver>().size(), 0u);
}

TEST_F(TransportUnit, IdentityOfTheSession) {
    transport_ = TarvoTransport::create(nullptr, false);
    EXPECT_FALSE(transport_->canRelogin());
    EXPECT_FALSE(transport_->loggedInPassword());
    for (const std::string& password :
         std::vector<std::string>{"x", "Pa55-word", "pässwörd mit Leerzeichen", std::string(300, 'q')}) {
        transport_->setLoggedInPassword(password);
        EXPECT_EQ(transport_->loggedInPassword(), password);
    }
    transport_->setLoggedInPassword(std::string());
    EXPECT_FALSE(transport_->loggedInPassword());

    transport_->setLoggedInUsername("ALICE");
    EXPECT_FALSE(transport_->canRelogin());
    transport_->setLoggedInSecret("s3cr3t");
    EXPECT_TRUE(transport_->canRelogin());
    EXPECT_FALSE(transport_->isProbablyUsingWifi());  // not ready for requests
    EXPECT_EQ(transport_->deviceId(), transport_->userStore()->deviceId());
    EXPECT_FALSE(transport_->deviceId().empty());
}

// The watch asks for a heartbeat 15 s after the last read, again every 5 s while nothing comes,
// and cuts the connection after more than 30 s of silence.
TEST(ConnectionMonitor, HeartbeatsAndCutOnSilence) {
    ConnectionMonitor monitor;
    EXPECT_EQ(monitor.monitor(0, 1'000), ConnectionMonitor::Nothing);  // never read: never cut
    const struct {
        std::int64_t lastRead;
        std::int64_t now;
        int expected;
    } steps[] = {
        {100, 114, 0}, {100, 115, 1}, {100, 116, 0}, {100, 119, 0}, {100, 120, 1}, {100, 124, 0},
        {100, 125, 1}, {100, 130, 1}, {100, 131, 2},
        // A frame read since the last heartbeat: quiet again for 15 s.
        {140, 141, 0}, {140, 154, 0}, {140, 155, 1}, {140, 159, 0}, {140, 160, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.lastRead) + "/" + std::to_string(step.now));
        EXPECT_EQ(monitor.monitor(step.lastRead, step.now), step.expected);
    }
}

}  // namespace transport_unit_test
