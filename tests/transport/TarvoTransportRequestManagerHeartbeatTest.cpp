#include "tests/transport/TarvoTransportRequestManagerTestSupport.h"

namespace request_manager_test {

TEST_F(TarvoTransportRequestManagerTest, HeartbeatRoundTripGradesTheConnection) {
    struct Case {
        double roundTrip;
        int grade;
    } cases[] = {{10, 0}, {10.5, 1}, {30.5, 2}, {50.5, 3}, {2, 0}};
    int previous = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roundTrip);
        observer.gradeChanges.clear();
        observer.roundTrips.clear();
        auto frame = manager->requestForHeartbeat();
        EXPECT_TRUE(frame->isHeartbeat());
        written(frame);
        platform::Clock::advance(c.roundTrip);  // no check runs: the reply comes first
        manager->connectionDidReceive(reply(frame));

        EXPECT_EQ(c.grade, manager->heartbeatState());
        EXPECT_DOUBLE_EQ(c.roundTrip, manager->heartbeatLastRoundTripTime());
        EXPECT_EQ(std::vector<double>{c.roundTrip}, observer.roundTrips);
        EXPECT_EQ(c.grade == previous ? std::vector<int>{} : std::vector<int>{c.grade}, observer.gradeChanges);
        previous = c.grade;
    }
}

TEST_F(TarvoTransportRequestManagerTest, HeartbeatObserversHearNothingWhileTheStateIsNotCurrent) {
    state->setIsActiveState(false);
    auto frame = manager->requestForHeartbeat();
    written(frame);
    platform::Clock::advance(12);
    manager->connectionDidReceive(reply(frame));
    EXPECT_EQ(1, manager->heartbeatState());
    EXPECT_TRUE(observer.roundTrips.empty());
    EXPECT_TRUE(observer.gradeChanges.empty());
}

TEST_F(TarvoTransportRequestManagerTest, UnansweredHeartbeatFailsBetweenFiftyAndFiftyFiveSeconds) {
    auto frame = manager->requestForHeartbeat();
    written(frame);

    advance(50);  // checks at 5 .. 50: late, not failed
    EXPECT_EQ(0, manager->heartbeatState());
    EXPECT_TRUE(observer.roundTrips.empty());
    ASSERT_FALSE(observer.lateHeartbeats.empty());
    EXPECT_DOUBLE_EQ(50, observer.lateHeartbeats.back());

    advance(5);
    EXPECT_EQ(3, manager->heartbeatState());
    EXPECT_DOUBLE_EQ(-1, manager->heartbeatLastRoundTripTime());
    EXPECT_EQ(std::vector<double>{-1}, observer.roundTrips);
    EXPECT_EQ(std::vector<int>{3}, observer.gradeChanges);

    // Its reply, now late, matches nothing.
    manager->connectionDidReceive(reply(frame));
    EXPECT_EQ(1u, observer.roundTrips.size());
}

}  // namespace request_manager_test
