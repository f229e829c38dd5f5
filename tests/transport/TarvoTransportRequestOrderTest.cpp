// Requests reach the Running state from the caller's thread when nothing waits on the transport's
// serial queue: one thread's requests still go out in the order it made them, and a request made
// inside a state event waits for the event to end.
#include "tests/transport/TarvoTransportUnitTestSupport.h"

namespace transport_unit_test {

using transport_test::GatewayScenario;

class RequestOrderScenario : public GatewayScenario {};

TEST_F(RequestOrderScenario, OneThreadsRequestsGoOutInOrderAroundQueuedWork) {
    ASSERT_TRUE(login());
    std::atomic<int> answered{0};
    constexpr int kRequests = 60;
    for (int i = 0; i < kRequests; ++i) {
        // Work queued now and then: the requests behind it must not overtake it, nor each other.
        if (i % 7 == 3) transport_->applicationDidBecomeActive();
        transport_->enqueueRequestForAppId(
            149, 0, bytesOf(std::to_string(i)),
            [&](std::int32_t, const platform::Data&, const platform::Data&, platform::Date) { ++answered; },
            [&](std::int32_t, const platform::Data&, int) { ++answered; });
    }
    ASSERT_TRUE(waitFor([&] { return countFrames([](const auto& f) { return f.applicationId == 149; }) == kRequests; }));
    int expected = 0;
    for (const auto& frame : gateway_->receivedFrames()) {
        if (frame.applicationId != 149) continue;
        EXPECT_EQ(frame.bodyText(), std::to_string(expected)) << "out of order";
        ++expected;
    }
    EXPECT_TRUE(waitFor([&] { return answered == kRequests; }));
}

// Asks for a request from inside the Running state's start, with the transport lock held.
class RequestingObserver : public platform::Object, public TarvoTransportStateRunningObserver {
public:
    std::weak_ptr<TarvoTransport> transport;
    std::atomic<bool> answered{false};
    std::atomic<bool> askedOnThread{false};
    void runningStateDidStart() override {
        auto strong = transport.lock();
        if (!strong) return;
        strong->enqueueRequestForAppId(
            149, 0, bytesOf("from inside"),
            [this](std::int32_t, const platform::Data&, const platform::Data&, platform::Date) { answered = true; },
            [this](std::int32_t, const platform::Data&, int) { answered = true; });
        askedOnThread = true;
    }
};

TEST_F(RequestOrderScenario, ARequestMadeInsideTheRunningStatesStartGoesOutAndIsAnswered) {
    auto observer = std::make_shared<RequestingObserver>();
    observer->transport = transport_;
    transport_->addStateObserver(observer);
    ASSERT_TRUE(login());
    ASSERT_TRUE(waitFor([&] { return observer->askedOnThread.load(); }));
    EXPECT_TRUE(frame([](const auto& f) { return f.applicationId == 149 && f.bodyText() == "from inside"; }));
    EXPECT_TRUE(waitFor([&] { return observer->answered.load(); }));
    transport_->removeStateObserver(observer);
}

// A request asked for inside a state event (as an observer that the event tells would ask) reaches
// the state only once the event is over, though the session takes requests and nothing else waits.
TEST_F(TransportUnit, ARequestMadeInsideAStateEventIsTakenUpAfterIt) {
    auto a = journalState("A");
    transport_ = TarvoTransport::create(a, true);
    transport_->setIsReadyForRequests(true);
    a->duringTimerRang = [this] { transport_->enqueueRequestForAppId(149, 0, bytesOf("from inside"), nullptr, nullptr); };
    auto connection = TarvoConnection::create("IPHON_X-test", "localhost", 1);  // never started
    clearJournal();
    transport_->tarvoConnectionTimerRang(*connection);
    ASSERT_TRUE(waitFor([&] { return journal().size() >= 3; }));
    EXPECT_EQ(journal(), (std::vector<std::string>{"A.timerRang", "A.timerRang done", "A.request:149"}));
}

}  // namespace transport_unit_test
