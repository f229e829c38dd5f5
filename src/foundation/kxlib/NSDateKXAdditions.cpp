/*
 * Converts dates to and from number, text and calendar-field forms, mostly in the device's zone.
 * Parsing runs a small scanner over the text, builds the minute from the fields and the stated
 * offset, then adds the seconds. RFC 3339 printing shares one formatter under a mutex and sets it
 * up again when zone or offset changes, while the display texts use a new formatter for each
 * piece. The day and month comparisons work on calendar fields, so their answer depends on the
 * zone.
 */
#include "src/foundation/kxlib/NSDateKXAdditions.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/text/Calendar.h"
#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "src/foundation/kxlib/KXTimeAgo.h"

namespace {

// The platform scanner's way through an ISO 8601 text: white space before each part is skipped.
class KXIso8601Scanner {
public:
    // Holds a view, not a copy: the characters must outlive the scanner.
    explicit KXIso8601Scanner(std::string_view text) : text_(text) {}

    // Reads an optional sign and digits. On failure `value` is untouched and the position stays in
    // front of the number, with only the blanks skipped.
    bool scanInteger(int& value) {
        skipSpace();
        std::size_t i = pos_;
        if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) ++i;
        const std::size_t digits = i;
        long long v = 0;
        while (i < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i]))) {
            v = v * 10 + (text_[i] - '0');
            if (v > INT_MAX) return false;  // no date has such a field
            ++i;
        }
        if (i == digits) return false;
        // `pos_` has not moved yet, so it still points at the sign, if there was one.
        value = static_cast<int>(text_[pos_] == '-' ? -v : v);
        pos_ = i;
        return true;
    }

    // Accepts digits with at most one point, such as "15", "15.25" or ".5", but no exponent; a
    // point alone fails for want of a digit.
    bool scanDecimal(double& value) {
        skipSpace();
        std::size_t i = pos_;
        if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) ++i;
        bool anyDigit = false;
        auto digits = [&] {
            while (i < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i]))) {
                ++i;
                anyDigit = true;
            }
        };
        digits();
        if (i < text_.size() && text_[i] == '.') {
            ++i;
            digits();
        }
        if (!anyDigit) return false;
        // strtod needs a terminated text, which a view into the middle of the input does not give.
        const std::string number(text_.substr(pos_, i - pos_));
        value = std::strtod(number.c_str(), nullptr);
        pos_ = i;
        return true;
    }

    // Consumes the character only when it matches, so a caller can try several alternatives in
    // turn at the same place.
    bool scanString(char c) {
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // Skips no blanks, unlike the scan methods, so a space after the offset's sign counts toward
    // the length tested by the parser.
    std::string_view rest() const { return text_.substr(pos_); }

private:
    void skipSpace() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Two characters read as an integer, a non-digit counting as 0.
int kxIso8601Pair(std::string_view pair) {
    int value = 0;
    for (char c : pair) value = value * 10 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : 0);
    return value;
}

// The offset as a quoted literal for a date pattern; the quotes keep the formatter from reading it
// as pattern letters. 19800 gives '+05:30' and -12600 gives '-03:30'. Offsets under a minute give
// '+00:00', so a minus sign never stands before zero.
std::string kxRfc3339Suffix(int offsetSeconds) {
    if (std::abs(offsetSeconds) <= 59) return "'+00:00'";
    const int magnitude = std::abs(offsetSeconds);
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "'%c%02d:%02d'", offsetSeconds < 0 ? '-' : '+', magnitude / 3600,
                  (magnitude / 60) % 60);
    return suffix;
}

// The zone and offset record what the formatter was last set up for; they must change together
// with it, or a later call would trust a stale pattern.
struct KXRfc3339Printer {
    std::mutex printerMutex;  // guards everything below
    std::shared_ptr<platform::text::DateFormatter> formatter;
    std::optional<platform::text::TimeZone> zone;
    int offset = 0;
};

KXRfc3339Printer& kxRfc3339Printer() {
    // Never destroyed, so it stays usable while other static objects are torn down at exit.
    static KXRfc3339Printer* printer = new KXRfc3339Printer;
    return *printer;
}

std::string kxDateStyleText(platform::Date date, platform::text::DateFormatter::Style dateStyle,
                            platform::text::DateFormatter::Style timeStyle) {
    // A new formatter for each call needs no lock and picks up the locale and zone in force at
    // that moment.
    auto formatter = platform::text::DateFormatter::create();
    formatter->setLocale(platform::text::Locale::current());
    formatter->setTimeZone(platform::text::TimeZone::local());
    formatter->setDateStyle(dateStyle);
    formatter->setTimeStyle(timeStyle);
    return formatter->string(date);
}

}  // namespace

platform::Date NSDateKXAdditions::dateWithKXDate(int yyyymmdd) {
    platform::text::DateComponents c;
    c.day = yyyymmdd % 100;
    // Drops the year from the year-month number: 20240517 gives 202405 - 202400 = 5, with day 17
    // and year 2024.
    c.month = yyyymmdd / 100 - (yyyymmdd / 10000) * 100;
    c.year = yyyymmdd / 10000;
    return platform::text::Calendar::date(c, platform::text::TimeZone::local());
}

int NSDateKXAdditions::kxDate(platform::Date date) {
    const platform::text::DateComponents c =
        platform::text::Calendar::components(date, platform::text::TimeZone::local());
    // The inverse of dateWithKXDate: 17 + 5 * 100 + 2024 * 10000 = 20240517. The time of day is
    // lost.
    return c.day + c.month * 100 + c.year * 10000;
}

std::shared_ptr<KXTimeAgo> NSDateKXAdditions::kxTimeAgo(platform::Date date) { return KXTimeAgo::create(date); }

// The suffix is literal text, so the formatter is right only for dates whose offset equals the one
// at `offsetAt`. Whoever keeps the formatter must call this again when the offset differs.
void NSDateKXAdditions::configureRfc3339DateFormatter(platform::text::DateFormatter& formatter,
                                                      const platform::text::TimeZone& zone, platform::Date offsetAt) {
    formatter.setTimeZone(zone);
    formatter.setLocale(platform::text::Locale::posix());
    formatter.setTimeStyle(platform::text::DateFormatter::Style::Full);
    formatter.setDateFormat("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'SSS" + kxRfc3339Suffix(zone.secondsFromGMT(offsetAt)));
}

std::string NSDateKXAdditions::rfc3339DateString(platform::Date date) {
    KXRfc3339Printer& printer = kxRfc3339Printer();
    const platform::text::TimeZone local = platform::text::TimeZone::local();
    // Held until the text is made; otherwise another thread could change the pattern between the
    // set-up and the printing.
    std::lock_guard lock(printer.printerMutex);
    // The offset is fixed into the pattern, so it is set up again for a date on the other side of
    // a daylight-saving change: a summer date never carries the winter offset.
    const int offset = local.secondsFromGMT(date);
    // The offset alone is not enough, as two zones can share one; the zone alone is not enough, as
    // its offset changes in the year.
    if (!printer.formatter || !printer.zone || !(*printer.zone == local) || printer.offset != offset) {
        if (!printer.formatter) printer.formatter = platform::text::DateFormatter::create();
        configureRfc3339DateFormatter(*printer.formatter, local, date);
        printer.zone = local;
        printer.offset = offset;
    }
    return printer.formatter->string(date);
}

std::optional<platform::Date> NSDateKXAdditions::dateFromISO8601DateString(std::string_view text) {
    KXIso8601Scanner scanner(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double seconds = 0;
    // The order of the calls is the grammar: each takes up where the one before stopped, and the
    // first failure ends the chain. Seconds are required, and only they may have a fraction.
    if (!scanner.scanInteger(year) || !scanner.scanString('-') || !scanner.scanInteger(month) ||
        !scanner.scanString('-') || !scanner.scanInteger(day) || !scanner.scanString('T') ||
        !scanner.scanInteger(hour) || !scanner.scanString(':') || !scanner.scanInteger(minute) ||
        !scanner.scanString(':') || !scanner.scanDecimal(seconds)) {
        return std::nullopt;
    }
    // A very long run of digits makes strtod return infinity, which must not reach the date
    // arithmetic.
    if (!std::isfinite(seconds)) return std::nullopt;

    int offset = 0;
    // A zone is mandatory: a text that ends after the seconds gives no date rather than one in
    // local time.
    if (!scanner.scanString('Z')) {
        int sign = 0;
        if (scanner.scanString('-')) {
            sign = -1;
        } else if (scanner.scanString('+')) {
            sign = 1;
        } else {
            return std::nullopt;
        }
        const std::string_view rest = scanner.rest();
        int hours = 0;
        int minutes = 0;
        // Only "hhmm" and "hh:mm" pass, so "+02" is refused. The length test comes before
        // `rest[2]` is read, which keeps the index in range.
        if (rest.size() == 4) {
            hours = kxIso8601Pair(rest.substr(0, 2));
            minutes = kxIso8601Pair(rest.substr(2, 2));
        } else if (rest.size() == 5 && rest[2] == ':') {
            hours = kxIso8601Pair(rest.substr(0, 2));
            minutes = kxIso8601Pair(rest.substr(3, 2));
        } else {
            return std::nullopt;
        }
        // "-03:30" gives -(3 * 3600 + 30 * 60) = -12600.
        offset = sign * (hours * 3600 + minutes * 60);
    }

    platform::text::DateComponents c;
    c.year = year;
    c.month = month;
    c.day = day;
    c.hour = hour;
    c.minute = minute;
    // The seconds are added afterwards as an interval, which keeps their fraction and lets 60 roll
    // into the next minute. "2024-05-17T10:30:15.5+02:00" starts as 08:30:00 UTC and ends as
    // 08:30:15.5 UTC.
    c.second = 0;
    const platform::Date start = platform::text::Calendar::date(c, platform::text::TimeZone::forSecondsFromGMT(offset));
    return start.addingTimeInterval(seconds);
}

bool NSDateKXAdditions::isSameDay(platform::Date date, std::optional<platform::Date> other) {
    return isSameDay(date, other, platform::text::TimeZone::local());
}

bool NSDateKXAdditions::isSameDay(platform::Date date, std::optional<platform::Date> other,
                                  const platform::text::TimeZone& zone) {
    // An absent date matches no day.
    if (!other) return false;
    const platform::text::DateComponents a = platform::text::Calendar::components(date, zone);
    const platform::text::DateComponents b = platform::text::Calendar::components(*other, zone);
    // 21:30 and 22:30 UTC on 17 May are one day in UTC, but in a zone two hours ahead they are
    // 23:30 on the 17th and 00:30 on the 18th.
    return a.day == b.day && a.month == b.month && a.year == b.year;
}

bool NSDateKXAdditions::isSameMonth(platform::Date date, std::optional<platform::Date> other) {
    return isSameMonth(date, other, platform::text::TimeZone::local());
}

bool NSDateKXAdditions::isSameMonth(platform::Date date, std::optional<platform::Date> other,
                                    const platform::text::TimeZone& zone) {
    if (!other) return false;
    const platform::text::DateComponents a = platform::text::Calendar::components(date, zone);
    const platform::text::DateComponents b = platform::text::Calendar::components(*other, zone);
    // The year is needed too, or May 2023 would match May 2024.
    return a.month == b.month && a.year == b.year;
}

std::string NSDateKXAdditions::lastUpdatedStringWithDayPrefix(platform::Date date, std::optional<std::string> prefix) {
    // The prefix belongs to today's form alone, which shows just the time; any other day shows
    // date and time and drops the prefix.
    if (isSameDay(date, platform::Date::now())) {
        return prefix.value_or(std::string()) + kxDateStyleText(date, platform::text::DateFormatter::Style::None,
                                                                platform::text::DateFormatter::Style::Medium);
    }
    return kxDateStyleText(date, platform::text::DateFormatter::Style::Medium,
                           platform::text::DateFormatter::Style::None) +
           " " +
           kxDateStyleText(date, platform::text::DateFormatter::Style::None,
                           platform::text::DateFormatter::Style::Short);
}

std::string NSDateKXAdditions::lastUpdatedString(platform::Date date) {
    // For a date that is not today the result therefore lacks this label.
    return lastUpdatedStringWithDayPrefix(date, "Last updated: ");
}

platform::Date NSDateKXAdditions::today() {
    return platform::text::Calendar::startOfDay(platform::Date::now(), platform::text::TimeZone::local());
}

platform::Date NSDateKXAdditions::dateByAddingComponents(const KXDateComponentsDelta& components, platform::Date date) {
    const platform::text::TimeZone zone = platform::text::TimeZone::local();
    platform::Date result = date;
    // Applied from the largest unit to the smallest, each to the result of the one before, and the
    // order affects the answer. 30 April plus one month and one day goes through 30 May to 31 May;
    // with the day first it would be 1 June.
    const std::pair<platform::text::Calendar::Unit, int> steps[] = {
        {platform::text::Calendar::Unit::Year, components.years},
        {platform::text::Calendar::Unit::Month, components.months},
        {platform::text::Calendar::Unit::WeekOfYear, components.weeks},
        {platform::text::Calendar::Unit::Day, components.days},
        {platform::text::Calendar::Unit::Hour, components.hours},
        {platform::text::Calendar::Unit::Minute, components.minutes},
        {platform::text::Calendar::Unit::Second, components.seconds},
    };
    for (const auto& [unit, amount] : steps) {
        // Skipping zero amounts returns the date exactly as given when no field is set.
        if (amount != 0) result = platform::text::Calendar::adding(result, unit, amount, zone);
    }
    return result;
}

platform::text::DateComponents NSDateKXAdditions::components(platform::Date date) {
    return platform::text::Calendar::components(date, platform::text::TimeZone::local());
}

// The device's zone plays no part, so a date has the same fields on every device.
platform::text::DateComponents NSDateKXAdditions::componentsInUTC(platform::Date date) {
    return platform::text::Calendar::components(date, platform::text::TimeZone::utc());
}
