/*
 * Checks the texts for relative ages, news dates and locale-dependent dates and times against the
 * fixture's fixed now. The table goes through the NSDateKXAdditions entry point, while the second
 * test keeps one KXTimeAgo across a clock change to show that its text is worked out on demand.
 * Expected styled texts come from a formatter that kxTimeAgoTestStyled sets up on its own, and one
 * literal date pins that formatter as well.
 */
#include <gtest/gtest.h>

#include "platform/text/DateFormatter.h"
#include "src/foundation/kxlib/KXLocaleDateText.h"
#include "src/foundation/kxlib/KXNewsDate.h"
#include "src/foundation/kxlib/KXTimeAgo.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "tests/foundation/DateTestSupport.h"

using platform::Date;

namespace {

class KXTimeAgoTest : public date_test::DateFixture {};

// Locale and zone are set explicitly, so the expected text does not move with the process-wide
// settings that the tested functions read.
std::string kxTimeAgoTestStyled(Date date, platform::text::DateFormatter::Style dateStyle,
                                platform::text::DateFormatter::Style timeStyle) {
    auto formatter = platform::text::DateFormatter::create();
    formatter->setLocale(platform::text::Locale("en_US"));
    formatter->setTimeZone(platform::text::TimeZone::utc());
    formatter->setDateStyle(dateStyle);
    formatter->setTimeStyle(timeStyle);
    return formatter->string(date);
}

}  // namespace

TEST_F(KXTimeAgoTest, TextTable) {
    struct Case {
        double secondsAgo;
        const char* text;
        KXTimeAgo::Unit unit;
    };
    // A remainder adds nothing: 10 days, a week and three days, read as 1 week. A negative age is
    // a date in the future and reads as now. A count of one takes the singular.
    const Case cases[] = {
        {-3, "now", KXTimeAgo::Now},
        {0, "now", KXTimeAgo::Now},
        {1, "1 second ago", KXTimeAgo::Seconds},
        {59, "59 seconds ago", KXTimeAgo::Seconds},
        {61, "1 minute ago", KXTimeAgo::Minutes},
        {3 * 3600 + 5, "3 hours ago", KXTimeAgo::Hours},
        {86400, "1 day ago", KXTimeAgo::Days},
        {6 * 86400, "6 days ago", KXTimeAgo::Days},
        {10 * 86400, "1 week ago", KXTimeAgo::Weeks},
        {15 * 86400, "2 weeks ago", KXTimeAgo::Weeks},
        {40 * 86400, "1 month ago", KXTimeAgo::Months},
        {100 * 86400, "3 months ago", KXTimeAgo::Months},
        {400 * 86400, "1 year ago", KXTimeAgo::Years},
        {3 * 366 * 86400, "3 years ago", KXTimeAgo::Years},
    };
    for (const Case& c : cases) {
        auto timeAgo = NSDateKXAdditions::kxTimeAgo(now.addingTimeInterval(-c.secondsAgo));
        // stringValue has to run before string and unit are read, since those two only hold what
        // it last worked out.
        EXPECT_EQ(timeAgo->stringValue(), c.text) << c.secondsAgo;
        EXPECT_EQ(timeAgo->string(), c.text);
        EXPECT_EQ(timeAgo->unit(), c.unit) << c.secondsAgo;
    }
}

TEST_F(KXTimeAgoTest, AKeptTimeAgoFollowsTheClock) {
    auto timeAgo = KXTimeAgo::create(now.addingTimeInterval(-300));
    // Creation computes nothing: the text is empty and the unit is Now until the first stringValue
    // call.
    EXPECT_TRUE(timeAgo->string().empty());
    EXPECT_EQ(timeAgo->unit(), KXTimeAgo::Now);
    EXPECT_EQ(timeAgo->stringValue(), "5 minutes ago");
    platform::Clock::advance(2 * 3600);
    // The age is now 300 + 7200 seconds, 2 hours and 5 minutes, so the unit must change along with
    // the number.
    EXPECT_EQ(timeAgo->stringValue(), "2 hours ago") << "a text of minutes is not shown hours later";
}

TEST_F(KXTimeAgoTest, NewsDateShowsTheTimeTodayAndTheDateOtherwise) {
    using Style = platform::text::DateFormatter::Style;
    const Date earlier = now.addingTimeInterval(-7200);
    EXPECT_EQ(KXNewsDate::create(earlier)->stringValue(), kxTimeAgoTestStyled(earlier, Style::None, Style::Short));
    const Date lastWeek = now.addingTimeInterval(-7 * 86400);
    EXPECT_EQ(KXNewsDate::create(lastWeek)->stringValue(), kxTimeAgoTestStyled(lastWeek, Style::Medium, Style::None));
    EXPECT_EQ(kxTimeAgoTestStyled(lastWeek, Style::Medium, Style::None), "Apr 30, 2013");

    EXPECT_EQ(dateTextInCurrentLocale(lastWeek.secondsSince1970, Style::Medium), "Apr 30, 2013");
    EXPECT_EQ(timeTextInCurrentLocale(earlier.secondsSince1970, Style::Short), kxTimeAgoTestStyled(earlier, Style::None, Style::Short));
    platform::text::TimeZone::setLocal(*platform::text::TimeZone::named("Asia/Tokyo"));
    // 1367938800 is 15:00 UTC on 7 May, which is midnight of the 8th in Tokyo, nine hours ahead. A
    // zone kept from the earlier call would still give May 7.
    EXPECT_EQ(dateTextInCurrentLocale(Date{1367938800.0}.secondsSince1970, Style::Medium), "May 8, 2013")
        << "the shared formatter follows the device's zone";
}
