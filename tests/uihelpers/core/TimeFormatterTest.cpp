/*
 * Checks how a UTC timestamp is shown: as a time when it falls on the current day, otherwise as
 * month and day in the order of the locale. The clock, time zone and locale are process-wide, so
 * the fixture fixes all three before each test and restores them afterwards. The last test feeds
 * format strings straight to the function that decides the order and captures what it logs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Value.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/logging/KXLog.h"
#include "src/uihelpers/core/multimedia/KXUTimeFormatter.h"
#include "tests/foundation/RecordingDiagnostics.h"

using platform::Clock;
using platform::Date;

namespace {

// Now: 2019-03-14 15:00:00 UTC, in UTC, en_US (short dates month first).
class TimeFormatterTest : public ::testing::Test {
protected:
    // The formatter is reset last, after the zone and locale are in place, so that its next use
    // starts from these settings and not from those of an earlier test.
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

// Without a precision, or with 1, the result stops at minutes; 2 adds the seconds. A one-digit
// hour is padded with a blank and not a zero, hence " 9:03".
TEST_F(TimeFormatterTest, TodayGivesTheTimeWithThePrecisionAsked) {
    const double today0903 = 1552554180;  // 09:03:00
    EXPECT_EQ(KXUTimeFormatter::formatUTCTimestampSeconds(today0903), " 9:03");
    EXPECT_EQ(KXUTimeFormatter::formatUTCTimestampSeconds(1552572189, 2), "14:03:09");
    EXPECT_EQ(KXUTimeFormatter::formatUTCTimestampSeconds(1552572189, 1), "14:03");
}

// Yesterday 23:59:59 gives the date, in the order of the device's own short date format.
TEST_F(TimeFormatterTest, OtherDaysFollowTheDevicesShortDateOrder) {
    const struct {
        const char* locale;
        bool monthFirst;
        const char* yesterday;
    } cases[] = {{"en_US", true, "03/13"}, {"en_GB", false, "13/03"}, {"ja_JP", true, "03/13"}};
    for (const auto& c : cases) {
        platform::text::Locale::setCurrent(platform::text::Locale(c.locale));
        // Needed after each change of locale, so that the order found for the previous row cannot
        // carry over into this one.
        KXUTimeFormatter::resetForTesting();
        EXPECT_EQ(KXUTimeFormatter::formatUTCTimestampSeconds(1552521599), c.yesterday) << c.locale;
        EXPECT_EQ(KXUTimeFormatter::isMonthBeforeDateInFormatString(), c.monthFirst) << c.locale;
    }
}

// When the month or the day is missing from the format, the answer falls back to month first and
// one line is logged. A missing format is logged as an empty one, and although it lacks both
// parts, just the month is reported.
TEST_F(TimeFormatterTest, OrderOfMonthAndDayFromTheShortFormat) {
    kxConsole_resetForTesting();
    kxConsole_overrideConfig(platform::Value::dictionary(
        {{"FRAMEWORK", platform::Value::dictionary({{"stdoutLevel", "ERROR"}, {"logfileLevel", "NONE"}})}}));
    const struct {
        std::optional<std::string> format;
        bool monthFirst;
        const char* logged;  // null: nothing
    } cases[] = {
        {"M/d/yy", true, nullptr},
        {"dd/MM/yyyy", false, nullptr},
        {"yyyy/MM/dd", true, nullptr},
        {"yyyy/dd", true, "Couldn't find month in format string: 'yyyy/dd'"},
        {"MM/yyyy", true, "Couldn't find day in format string: 'MM/yyyy'"},
        {std::nullopt, true, "Couldn't find month in format string: ''"},
    };
    for (const auto& c : cases) {
        const std::string name = c.format.value_or("none");
        // A new console for each row means that the lines counted below come from this row's call
        // alone.
        auto console = std::make_shared<logging_test::RecordingConsole>();
        KXLog::setLoggingProvider(console);
        EXPECT_EQ(KXUTimeFormatter::monthBeforeDayInFormat(c.format), c.monthFirst) << name;
        const auto lines = console->lines();
        if (!c.logged) {
            EXPECT_TRUE(lines.empty()) << name;
        } else {
            // The count has to hold before the first line is read, as an empty list has no element
            // 0.
            ASSERT_EQ(lines.size(), 1u) << name;
            EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        }
    }
    // The provider and the console settings outlive the test, so both are put back for those that
    // follow.
    KXLog::setLoggingProvider(nullptr);
    kxConsole_resetForTesting();
}
