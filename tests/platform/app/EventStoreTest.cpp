// The calendar stand-in: the access answer, and every field of a saved event read back from the
// home's store, with the defaults alerts rely on.

#include <gtest/gtest.h>

#include "platform/app/EventStore.h"
#include "tests/platform/app/AppTestFixture.h"

namespace {

// Sets only title and dates and leaves the other fields at their defaults, which the tests then
// read back from the store.
platform::CalendarEvent event(std::string title, platform::Date start, platform::Date end) {
    platform::CalendarEvent e;
    e.title = std::move(title);
    e.startDate = start;
    e.endDate = end;
    return e;
}

class EventStoreTest : public app_test::AppTestFixture {
protected:
    // The store keeps its access answer and events outside any one instance, so it needs a reset
    // of its own besides the fixture's.
    void SetUp() override {
        AppTestFixture::SetUp();
        platform::EventStore::resetForTesting();
    }
    // Asks for access and pumps the main loop until the answer comes. The first check makes sure
    // that the answer is not given inside the call. If none arrives in time, the test is marked as
    // failed and the helper returns false.
    bool ask(platform::EventStore& store) {
        std::optional<bool> answer;
        store.requestAccessToEntityType(platform::EventStore::EntityType::Event, [&](bool granted) { answer = granted; });
        EXPECT_FALSE(answer) << "answered after the call returned";
        EXPECT_TRUE(pumpUntil([&] { return answer.has_value(); }));
        return answer.value_or(false);
    }
};

TEST_F(EventStoreTest, SavedEventsKeepEveryField) {
    auto store = platform::EventStore::create();
    const auto plain = event("Alert", platform::Date{1.4e9}, platform::Date{1.4e9 + 3600});
    // Refused for lack of access and not stored: the list below holds two events, not three.
    EXPECT_FALSE(store->saveEvent(plain)) << "no access asked yet";
    ASSERT_TRUE(ask(*store));

    platform::CalendarEvent full = plain;
    full.title = "Q2 2026 Earnings Call";
    full.allDay = true;
    full.timeZone = "UTC";
    full.notes = "Dial +1 800 555 0103, PIN 4714";
    full.location = "1 Market Street, San Francisco";
    full.availability = platform::EventAvailability::Free;
    ASSERT_TRUE(store->saveEvent(plain));
    ASSERT_TRUE(store->saveEvent(full));

    const auto saved = platform::EventStore::savedEvents();
    // Stops here on a wrong count, since the lines below index both entries.
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0], plain);
    EXPECT_FALSE(saved[0].allDay);
    EXPECT_FALSE(saved[0].timeZone);
    EXPECT_EQ(saved[0].availability, platform::EventAvailability::Busy);
    EXPECT_EQ(saved[1], full);
}

TEST_F(EventStoreTest, RefusedAccessSavesNothing) {
    platform::EventStore::setAccessAnswer(false);
    auto store = platform::EventStore::create();
    EXPECT_FALSE(ask(*store));
    // The refusal applies to saving too, not just to the answer.
    EXPECT_FALSE(store->saveEvent(event("x", platform::Date{0}, platform::Date{0})));
    EXPECT_TRUE(platform::EventStore::savedEvents().empty());
    // The refusal is itself remembered, and can be read without a store instance.
    EXPECT_EQ(platform::EventStore::rememberedAccess(), false);
}

}  // namespace
