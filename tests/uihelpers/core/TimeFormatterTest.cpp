#include <gtest/gtest.h>

#include "platform/foundation/Clock.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"
#include "src/uihelpers/core/multimedia/KXUTimeFormatter.h"

using platform::Clock;
using platform::Date;

namespace {

// Now: 2019-03-14 15:00:00 UTC, in UTC, en_US (short dates month first).
class TimeFormatterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::useVirtual(Date{1552575600});
        platform::text::TimeZone::setLocal(platform::text::TimeZone::utc());
        platform::text::Locale::setCurrent(platform::text::Locale("en_US"));
        KXUTimeFormatter::resetForTesting();
    }
    void TearDown() override {
        KXUTimeFormatter::resetForTesting();
        platform::text::Locale::setCurrent(std::nullopt);
        platform::text::TimeZone::setLocal(std::nullopt);
        Clock::useReal();
    }
};

}  // namespace

TEST_F(TimeFormatterTest, TodayGivesTheTimeOtherDaysTheDate) {
    const double today0903 = 1552554180;  // 09:03:00
    EXPECT_EQ(KXUTimeFormatter::formatUTCTimestampSeconds(today0903), " 9:03");
    EXPECT_EQ(KXUTimeFormatter::formatUTCTimestampSeconds(1552572189, 2), "14:03:09");
    EXPECT_EQ(KXUTimeFormatter::formatUTCTimestampSeconds(1552572189, 1), "14:03");
    EXPECT_EQ(KXUTimeFormatter::formatUTCTimestampSeconds(1552521599), "03/13");  // yesterday 23:59:59
    EXPECT_TRUE(KXUTimeFormatter::isMonthBeforeDateInFormatString());
}

TEST_F(TimeFormatterTest, OrderOfMonthAndDayFromTheShortFormat) {
    const struct {
        std::optional<std::string> format;
        bool monthFirst;
    } cases[] = {{"M/d/yy", true}, {"dd/MM/yyyy", false}, {"yyyy/MM/dd", true}, {"yyyy/dd", true}, {std::nullopt, true}};
    for (const auto& c : cases) EXPECT_EQ(KXUTimeFormatter::monthBeforeDayInFormat(c.format), c.monthFirst) << c.format.value_or("none");
}
