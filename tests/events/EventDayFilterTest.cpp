// What the list screen shows of a reply: newest first, trimmed to the chosen days by the
// device's zone or by UTC for events without market time.

#include <gtest/gtest.h>

#include "platform/foundation/Clock.h"
#include "platform/text/TimeZone.h"
#include "src/events/Model/F2EVTSDateFilter.h"
#include "src/events/Model/F2EVTSEvent.h"
#include "src/events/Model/F2EVTSEventList.h"
#include "src/events/Model/F2EVTSEventListDayFilter.h"
#include "src/events/Model/F2EVTSEventListParameters.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"

namespace {

using platform::text::TimeZone;

// Pins the device to New York and the clock to a fixed morning, then checks which events of a
// reply survive the day filter and in what order. Each test builds a reply with event(), passes it
// through the filter and compares the ids as one string, so a missing, extra or misplaced event
// shows up alike. Zone and clock are set through static calls that outlast a test, so TearDown
// must put both back.
class EventDayFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        TimeZone::setLocal(*TimeZone::named("America/New_York"));
        // 10:00 in New York on 3 March 2014.
        platform::Clock::useVirtual(platform::Date{1393858800.0});
    }
    void TearDown() override {
        TimeZone::setLocal(std::nullopt);
        platform::Clock::useReal();
    }
    // Without seconds the event gets no date at all, which is different from a date of zero.
    static std::shared_ptr<const F2EVTSEvent> event(const char* id, std::optional<double> seconds, bool marketTime) {
        auto e = std::make_shared<F2EVTSEvent>();
        e->eventId = id;
        if (seconds) e->dateTime = platform::Date{*seconds};
        e->marketTimeSpecified = marketTime;
        return e;
    }
    // Each id is followed by a space, the last one too, so expected strings end in a space. Every
    // event must have an id, as it is dereferenced unchecked.
    static std::string ids(const F2EVTSEventList& list) {
        std::string s;
        for (const auto& e : list.eventList()) s += *e->eventId + " ";
        return s;
    }
};

TEST_F(EventDayFilterTest, TodayWestOfUtc) {
    const double utcMidnight = 1393804800.0;  // 2014-03-03T00:00Z, the evening before in New York
    const auto reply = F2EVTSEventList::create(
        {
            event("calendar-today", utcMidnight, false),
            event("late-today", utcMidnight + 86400 + 4 * 3600 + 1800, true),   // 23:30 local
            event("early-tomorrow", utcMidnight + 86400 + 5 * 3600 + 1800, true),  // 00:30 local next day
            event("calendar-tomorrow", utcMidnight + 86400, false),
            event("evening-before", utcMidnight, true),  // 19:00 local on 2 March
            event("undated", std::nullopt, true),
        },
        true);
    F2EVTSEventListParameters today;
    today.setDateRangeTo(F2EVTSDateFilter::kToday);
    const auto shown = F2EVTSEventListDayFilter::postProcessEventList(*reply, today);
    // The instant utcMidnight appears twice: without market time it counts as 3 March by UTC and
    // stays, with market time it is 19:00 on 2 March in New York and goes. The undated event stays
    // and sorts last.
    EXPECT_EQ(ids(*shown), "late-today calendar-today undated ");
    // The flag given to create() must survive both sorting and trimming.
    EXPECT_TRUE(shown->eventsTruncated());

    // A range without both ends keeps every event.
    F2EVTSEventListParameters open = today;
    open.dateRange = F2EVTSDateRange{NSDateKXAdditions::today(), std::nullopt, false};
    EXPECT_EQ(F2EVTSEventListDayFilter::filterEventList(*reply, open)->eventList().size(), 6u);
    open.dateRange.reset();
    EXPECT_EQ(F2EVTSEventListDayFilter::filterEventList(*reply, open)->eventList().size(), 6u);
}

TEST_F(EventDayFilterTest, NewestFirstEqualDatesInServiceOrder) {
    const auto reply = F2EVTSEventList::create({event("a", 100.0, true), event("b", 300.0, true), event("c", 200.0, true),
                                                event("d", 300.0, true), event("n", std::nullopt, true), event("e", 100.0, true)});
    const auto sorted = F2EVTSEventListDayFilter::sortEventList(*reply);
    // b and d share 300 and a and e share 100; each pair keeps the order of the reply, so the sort
    // has to be stable.
    EXPECT_EQ(ids(*sorted), "b d c a e n ");
    EXPECT_FALSE(sorted->eventsTruncated());
}

}  // namespace
