// The presence service on the virtual clock with a stand-in look-up: one request for many
// subscribers, the 0 s and 60 s schedules, coalescing while a look-up is out, the 300 s sweep,
// bulk against per-user subscribers, and subscribers that went away.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/people/API/F2PeoplePresenceSubscriber.h"

namespace {

using Persons = F2PeoplePresenceService::Persons;

// Keeps every map it is given, so the size of the record is the number of deliveries and its last
// element the newest state.
struct Bulk : F2PeoplePresenceSubscriber {
    std::vector<PresenceMap> heard;
    void gotPresence(F2PeoplePresenceService&, const PresenceMap& presence) override { heard.push_back(presence); }
};

// Takes one call per user and declines whole maps through the two answers below. The pairs are
// kept in order of arrival, so tests can compare order as well as content.
struct PerUser : F2PeoplePresenceSubscriber {
    std::vector<std::pair<std::uint32_t, int>> heard;
    bool answersPresenceForUuid() const override { return true; }
    bool answersPresence() const override { return false; }
    void gotPresenceForUuid(F2PeoplePresenceService&, const PersonPresence& p, std::uint32_t uuid) override {
        heard.emplace_back(uuid, p.presence);
    }
};

// Accepts both forms. It inherits the per-user record and only counts the maps, which shows which
// of the two ways the service chose.
struct Both : PerUser {
    int bulk = 0;
    bool answersPresence() const override { return true; }
    void gotPresence(F2PeoplePresenceService&, const PresenceMap&) override { ++bulk; }
};

// Drives the service by hand: a look-up it sends is recorded in lookups_ and its completion parked
// in pending_, advance() moves the virtual clock so that schedules fall due, and answer()
// completes the oldest look-up. Nothing is answered by itself, so a look-up stays in flight for as
// long as a test wants.
class PresenceServiceTest : public ::testing::Test {
protected:
    // The clock becomes virtual before the service exists, so no time the service takes is real
    // time.
    void SetUp() override {
        platform::Clock::useVirtual(platform::Date{1'700'000'000});
        // The lambda stands in for the network and returns a null handle, so the service must get
        // along without one.
        service_ = F2PeoplePresenceService::create([this](const std::vector<std::int32_t>& uuids, std::function<void(const Persons&)> done) {
            lookups_.push_back(uuids);
            pending_.push_back(std::move(done));
            return std::shared_ptr<void>();
        });
    }
    // The service is stopped and released before the run loop is reset and the real clock returns.
    // The pointer is used unchecked, so a test that releases the service has to put another in its
    // place.
    void TearDown() override {
        service_->teardown();
        service_.reset();
        platform::RunLoop::main().resetForTesting();
        platform::Clock::useReal();
    }
    // Answers the oldest look-up with (uuid, presence) pairs, or as a failure.
    void answer(std::vector<std::pair<std::uint32_t, int>> people, bool fail = false) {
        ASSERT_FALSE(pending_.empty());
        // The completion is taken out of the queue before it is called, so a look-up sent from
        // within it could be queued without disturbing this one.
        auto done = pending_.front();
        pending_.erase(pending_.begin());
        Persons persons;
        // A failure is passed as a null pointer; a success without people would be an empty list,
        // which is something else.
        if (!fail) {
            persons = std::make_shared<std::vector<MSG::cPersonage>>();
            for (auto [uuid, presence] : people) {
                MSG::cPersonage p;
                p.uuid = uuid;
                p.presence = presence;
                persons->push_back(p);
            }
        }
        done(persons);
        // Runs what the completion left on the main loop, so tests can check the deliveries
        // straight after answer().
        platform::RunLoop::main().pump();
    }
    void advance(double seconds) { platform::RunLoop::main().advance(seconds); }

    std::shared_ptr<F2PeoplePresenceService> service_;
    // Grows by one list for each look-up and is never shortened, so its size is the number sent so
    // far.
    std::vector<std::vector<std::int32_t>> lookups_;
    std::vector<std::function<void(const Persons&)>> pending_;
};

TEST_F(PresenceServiceTest, OneLookupServesEverySubscriberAndRepeatsEachMinute) {
    auto a = std::make_shared<Bulk>();
    auto b = std::make_shared<PerUser>();
    service_->subscribe(a, std::vector<std::uint32_t>{1001, 1002});
    service_->subscribe(b, 1002);
    EXPECT_TRUE(lookups_.empty());  // scheduled at 0 s, not sent from inside subscribe
    advance(0);
    ASSERT_EQ(lookups_.size(), 1u);
    // Two subscribers follow 1002, yet it is asked for once.
    EXPECT_EQ(lookups_[0], (std::vector<std::int32_t>{1001, 1002}));
    service_->refresh();  // while in flight: only remembered
    EXPECT_EQ(lookups_.size(), 1u);
    answer({{1001, 2}, {1002, 3}, {9999, 2}});  // 9999 was never subscribed
    ASSERT_EQ(a->heard.size(), 1u);  // once per response, however many users it follows
    EXPECT_EQ(a->heard[0].at(1001).presence, 2);
    EXPECT_FALSE(a->heard[0].contains(9999));
    EXPECT_EQ(b->heard, (std::vector<std::pair<std::uint32_t, int>>{{1002, 3}}));
    advance(0);  // the refresh asked for during the look-up follows at once
    EXPECT_EQ(lookups_.size(), 2u);
    answer({{1001, 2}, {1002, 3}});
    // The minute counts from the last answer: nothing is sent after 59 s, and the 60th second
    // brings the third look-up.
    advance(59);
    EXPECT_EQ(lookups_.size(), 2u);
    advance(1);
    EXPECT_EQ(lookups_.size(), 3u);
}

TEST_F(PresenceServiceTest, AValidCachedPresenceAnswersWithoutALookup) {
    auto first = std::make_shared<PerUser>();
    service_->subscribe(first, 1001);
    advance(0);
    answer({{1001, 5}});
    const auto sent = lookups_.size();
    auto second = std::make_shared<PerUser>();
    service_->subscribe(second, 1001);
    // A per-user subscriber gets its cached value when the loop runs; the bulk one below already
    // has its table when subscribe returns.
    platform::RunLoop::main().pump();
    EXPECT_EQ(second->heard, (std::vector<std::pair<std::uint32_t, int>>{{1001, 5}}));
    auto bulk = std::make_shared<Bulk>();
    service_->subscribe(bulk, std::vector<std::uint32_t>{1001});
    ASSERT_EQ(bulk->heard.size(), 1u);  // all valid: the whole table at once
    // An empty list of users has nothing unknown in it, so it counts as all valid and is answered
    // at once too.
    service_->subscribe(bulk, std::vector<std::uint32_t>{});
    EXPECT_EQ(bulk->heard.size(), 2u);
    platform::RunLoop::main().pump();
    EXPECT_EQ(lookups_.size(), sent);
}

TEST_F(PresenceServiceTest, OneUnknownUserAmongManyCostsOneLookupAndNoBulkAnswer) {
    auto first = std::make_shared<PerUser>();
    service_->subscribe(first, 1001);
    advance(0);
    answer({{1001, 2}});
    auto both = std::make_shared<Both>();
    // 1003 has no cached value, so no map is delivered, not even a partial one. Subscribing again
    // for 1003 alone changes neither that nor the number of look-ups.
    service_->subscribe(both, std::vector<std::uint32_t>{1001, 1003});
    service_->subscribe(both, std::vector<std::uint32_t>{1003});
    EXPECT_EQ(both->bulk, 0);
    platform::RunLoop::main().pump();
    EXPECT_EQ(both->heard, (std::vector<std::pair<std::uint32_t, int>>{{1001, 2}}));  // the known one, one by one
    advance(0);
    ASSERT_EQ(lookups_.size(), 2u);
    // The look-up covers all followed users, including 1001 whose cached value is still good.
    EXPECT_EQ(lookups_[1], (std::vector<std::int32_t>{1001, 1003}));
}

TEST_F(PresenceServiceTest, StaleEntriesReadZeroForFollowersAndLeaveOtherwise) {
    auto a = std::make_shared<Bulk>();
    auto b = std::make_shared<Bulk>();
    service_->subscribe(a, std::vector<std::uint32_t>{1001});
    service_->subscribe(b, std::vector<std::uint32_t>{1002});
    advance(0);
    answer({{1001, 2}, {1002, 2}});
    service_->unsubscribe(b.get());
    // Five rounds bring the clock to 300 s after the fetch, and the one after the loop to 360 s,
    // past the limit. Each answer() needs a look-up waiting, so this also shows that failures do
    // not stop the minute schedule.
    for (int minute = 0; minute < 5; ++minute) {
        advance(60);
        answer({}, true);  // failed look-ups change nothing
    }
    advance(60);
    answer({}, true);  // over 300 s since the fetch
    const auto table = service_->presence();
    EXPECT_EQ(table.at(1001).presence, 0);
    EXPECT_FALSE(table.contains(1002));
    // The follower is told of the drop to 0 although the look-up failed; the user nobody follows
    // simply leaves the table.
    EXPECT_EQ(a->heard.back().at(1001).presence, 0);
}

TEST_F(PresenceServiceTest, GoneSubscribersAreForgottenAndNothingIsSentForNobody) {
    auto kept = std::make_shared<Bulk>();
    {
        // The only owner ends with this block. The service must not keep subscribers alive, or
        // 1002 would still be asked for below.
        auto gone = std::make_shared<Bulk>();
        service_->subscribe(gone, std::vector<std::uint32_t>{1002});
    }
    service_->subscribe(kept, std::vector<std::uint32_t>{1001});
    advance(0);
    ASSERT_EQ(lookups_.size(), 1u);
    EXPECT_EQ(lookups_[0], (std::vector<std::int32_t>{1001}));  // 1002 has nobody left
    answer({{1001, 2}});
    service_->unsubscribe(kept.get());
    advance(60);
    EXPECT_EQ(lookups_.size(), 1u);  // nobody left: nothing sent
    EXPECT_FALSE(service_->hasScheduledRefresh());
    advance(600);
    EXPECT_EQ(lookups_.size(), 1u);
}

TEST_F(PresenceServiceTest, TeardownCancelsTheScheduleAndAGoneServiceNeverFires) {
    auto a = std::make_shared<Bulk>();
    service_->subscribe(a, std::vector<std::uint32_t>{1001});
    // Comes before the 0 s look-up had a chance to run, so even that first one must be cancelled.
    service_->teardown();
    advance(120);
    EXPECT_TRUE(lookups_.empty());
    // Subscribing works again after a teardown and sets up a new schedule, which the release on
    // the next line then has to outlive without firing.
    service_->subscribe(a, std::vector<std::uint32_t>{1001});
    service_.reset();  // its timer holds it weakly
    advance(120);
    EXPECT_TRUE(lookups_.empty());
    // Gives TearDown a live service to stop, since it calls through the pointer. This one ignores
    // its look-ups.
    service_ = F2PeoplePresenceService::create([](const std::vector<std::int32_t>&, std::function<void(const Persons&)>) {
        return std::shared_ptr<void>();
    });
}

}  // namespace
