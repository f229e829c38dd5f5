/*
 * Turns the time since a date into a text such as "3 days ago", naming only the largest unit that
 * is not zero. stringValue() computes the calendar difference up to now, picks the unit, fetches
 * the localized text and stores text and unit under the lock. string(), unit() and description()
 * only read what was stored last, so they do not follow the clock until stringValue() is called
 * again.
 */
#include "src/foundation/kxlib/KXTimeAgo.h"

#include <cmath>
#include <cstdint>

#include "platform/text/Calendar.h"
#include "platform/text/TimeZone.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/foundation/kxlib/NSCalendarKXAdditions.h"

namespace {

struct KXTimeAgoDifference {
    std::int64_t years = 0, months = 0, weeks = 0, days = 0, hours = 0, minutes = 0, seconds = 0;
};

// The calendar difference in the units year, month, week, day, hour, minute and second, each
// counting what remains after the larger ones (so ten days are one week and three days).
KXTimeAgoDifference kxTimeAgoDifference(platform::Date from, platform::Date to) {
    KXTimeAgoDifference d;
    // A date in the future or equal to now leaves every unit at zero, which ends up as "now".
    if (to <= from) return d;
    const platform::text::TimeZone zone = platform::text::TimeZone::local();
    d.years = NSCalendarKXAdditions::unitsBetween(KXCalendarUnitYear, from, to, zone);
    // Each step moves this point forward by the units already counted, so the next smaller unit
    // measures only what is left.
    platform::Date at =
        platform::text::Calendar::adding(from, platform::text::Calendar::Unit::Year, static_cast<int>(d.years), zone);
    d.months = NSCalendarKXAdditions::unitsBetween(KXCalendarUnitMonth, at, to, zone);
    at = platform::text::Calendar::adding(at, platform::text::Calendar::Unit::Month, static_cast<int>(d.months), zone);
    const std::int64_t days = NSCalendarKXAdditions::unitsBetween(KXCalendarUnitDay, at, to, zone);
    // Weeks come out of the day count: 11 days are 1 week and 4 days.
    d.weeks = days / 7;
    d.days = days % 7;
    at = platform::text::Calendar::adding(at, platform::text::Calendar::Unit::Day, static_cast<int>(days), zone);
    // Less than a day is split by plain arithmetic: 7384 seconds are 2 hours, 3 minutes and 4
    // seconds.
    const auto rest = static_cast<std::int64_t>(std::floor(to.secondsSince1970 - at.secondsSince1970));
    d.hours = rest / 3600;
    d.minutes = rest % 3600 / 60;
    d.seconds = rest % 60;
    return d;
}

// The singular has a text of its own with no number to fill in. In the plural the first "%d" is
// replaced by the count, and a translation without one is returned unchanged. A missing
// translation still works, as the key comes back with its "%d".
std::string kxTimeAgoText(std::int64_t count, const char* one, const char* many, const char* oneComment,
                          const char* manyComment) {
    if (count == 1) return KXCustomLocalizedStringWithTable(one, {}, oneComment);
    std::string text = KXCustomLocalizedStringWithTable(many, {}, manyComment);
    const std::size_t placeholder = text.find("%d");
    if (placeholder != std::string::npos) text.replace(placeholder, 2, std::to_string(count));
    return text;
}

}  // namespace

std::shared_ptr<KXTimeAgo> KXTimeAgo::create(platform::Date date) {
    return std::shared_ptr<KXTimeAgo>(new KXTimeAgo(date));
}

std::string KXTimeAgo::stringValue() {
    const KXTimeAgoDifference d = kxTimeAgoDifference(mDate, platform::Date::now());
    std::string text;
    Unit unit = Now;
    if (d.years >= 1) {
        text = kxTimeAgoText(d.years, "1 year ago", "%d years ago", "1 year ago label", "2+ years ago label");
        unit = Years;
    } else if (d.months >= 1) {
        text = kxTimeAgoText(d.months, "1 month ago", "%d months ago", "1 month ago label", "2+ months ago label");
        unit = Months;
    } else if (d.weeks >= 1) {
        text = kxTimeAgoText(d.weeks, "1 week ago", "%d weeks ago", "1 week ago label", "2+ weeks ago label");
        unit = Weeks;
    } else if (d.days >= 1) {
        text = kxTimeAgoText(d.days, "1 day ago", "%d days ago", "1 day ago label", "2+ days ago label");
        unit = Days;
    } else if (d.hours >= 1) {
        text = kxTimeAgoText(d.hours, "1 hour ago", "%d hours ago", "1 hour ago label", "2+ hours ago label");
        unit = Hours;
    } else if (d.minutes >= 1) {
        text = kxTimeAgoText(d.minutes, "1 minute ago", "%d minutes ago", "1 minute ago label", "2+ minutes ago label");
        unit = Minutes;
    } else if (d.seconds >= 1) {
        text = kxTimeAgoText(d.seconds, "1 second ago", "%d seconds ago", "1 second ago label", "2+ seconds ago label");
        unit = Seconds;
    } else {
        text = KXCustomLocalizedStringWithTable("now", {}, "now label (ie right now, this minute)");
    }
    // Taken only once the text is ready, so readers do not wait for the calendar and table work.
    // Text and unit change under the same lock and so stay a pair.
    std::lock_guard lock(stateMutex_);
    mString = text;
    mUnit = unit;
    return text;
}

std::string KXTimeAgo::string() const {
    std::lock_guard lock(stateMutex_);
    return mString;
}

// Replaces the text alone; the unit keeps its value from the last stringValue().
void KXTimeAgo::setString(std::string text) {
    std::lock_guard lock(stateMutex_);
    mString = std::move(text);
}

KXTimeAgo::Unit KXTimeAgo::unit() const {
    std::lock_guard lock(stateMutex_);
    return mUnit;
}

std::string KXTimeAgo::description() const { return string(); }
