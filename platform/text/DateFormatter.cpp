/*
 * Converts dates to and from text, using a cached ICU SimpleDateFormat for patterns and locale
 * styles, and plain integer arithmetic for ISO 8601. The setters store their values in Impl. A new
 * pattern, style or locale drops the cached format, while a new zone or leniency is also applied
 * to an existing one. string(), date() and, for styles, dateFormat() get the format from
 * Impl::formatter(), which builds it when the cache is empty. These const methods can therefore
 * change Impl, so sharing a formatter between threads for reading alone still needs outside
 * locking.
 */
#include "platform/text/DateFormatter.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <stdexcept>

#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/parsepos.h>
#include <unicode/smpdtfmt.h>

#include "platform/text/TextDetail.h"

namespace platform::text {

// The settings outlive the ICU object, so dropping `format` loses nothing: the next use rebuilds
// it from them. `usesPattern` decides whether `pattern` or the two styles apply; the unused side
// keeps its last value.
struct DateFormatter::Impl {
    bool usesPattern = false;
    std::string pattern;
    Style dateStyle = Style::None;
    Style timeStyle = Style::None;
    TimeZone zone = TimeZone::local();
    Locale locale = Locale::current();
    bool lenient = false;

    std::unique_ptr<icu::SimpleDateFormat> format;  // built from the settings above on first use

    // Null when both styles are None.
    icu::SimpleDateFormat* formatter();
};

namespace {

// None becomes kNone, which tells ICU to leave out that half, so a Short date with a None time
// gives a date alone.
icu::DateFormat::EStyle dateFormatterIcuStyle(DateFormatter::Style style) {
    switch (style) {
        case DateFormatter::Style::Short: return icu::DateFormat::kShort;
        case DateFormatter::Style::Medium: return icu::DateFormat::kMedium;
        case DateFormatter::Style::Long: return icu::DateFormat::kLong;
        case DateFormatter::Style::Full: return icu::DateFormat::kFull;
        case DateFormatter::Style::None: break;
    }
    return icu::DateFormat::kNone;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t dateFormatterDaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from March here, which puts the leap day at the very end; January and February
    // count as months 10 and 11 of the year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: year -1
    // gives era -1 and year-of-era 399, which keeps `yoe` within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // (153 * month + 2) / 5 is the number of days before a month counted from March = 0: April
    // gives 155 / 5 = 31, the length of March.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 is the day number of 1970-01-01 counted from
    // 0000-03-01. For that date era is 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 -
    // 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void dateFormatterCivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    // Rounds down for negative day numbers as well, so that `doe` stays within 0 to 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The divisions take out the leap days passed so far, so that dividing by 365 does not run
    // into the next year early. The last term keeps day 146096, the final leap day of the era, in
    // year 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // `mp` counts from March, so 0 to 9 are March to December and 10 and 11 are January and
    // February, which the next line moves to the following civil year.
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

// `m` must be 1 to 12, since it indexes the table directly; parseIso8601 tests the month before it
// calls this.
unsigned dateFormatterDaysInMonth(std::int64_t y, unsigned m) {
    static constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

// Reads exactly `count` ASCII digits at `i`.
bool dateFormatterDigits(std::string_view s, std::size_t& i, std::size_t count, int& value) {
    if (i + count > s.size()) return false;
    value = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const char c = s[i + k];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // The position moves only after all the digits have matched, so a failed read leaves `i` where
    // it was, though `value` may already be overwritten.
    i += count;
    return true;
}

bool dateFormatterExpect(std::string_view s, std::size_t& i, char c) {
    if (i >= s.size() || s[i] != c) return false;
    ++i;
    return true;
}

}  // namespace

icu::SimpleDateFormat* DateFormatter::Impl::formatter() {
    if (format) return format.get();
    const icu::Locale& icuLocale = detail::IcuAccess::locale(locale);
    if (usesPattern) {
        UErrorCode status = U_ZERO_ERROR;
        format = std::make_unique<icu::SimpleDateFormat>(detail::toUnicode(pattern), icuLocale, status);
        detail::checkIcu(status, "DateFormatter pattern");
    } else {
        // Nothing is cached in this case, so callers get null again until a style or pattern is
        // set.
        if (dateStyle == Style::None && timeStyle == Style::None) return nullptr;
        std::unique_ptr<icu::DateFormat> made(icu::DateFormat::createDateTimeInstance(
            dateFormatterIcuStyle(dateStyle), dateFormatterIcuStyle(timeStyle), icuLocale));
        // The factory returns the base type, but dateFormat() needs toPattern(), which
        // SimpleDateFormat provides.
        auto* simple = dynamic_cast<icu::SimpleDateFormat*>(made.get());
        if (simple == nullptr) throw std::runtime_error("DateFormatter: the locale gives no date format");
        // `made` and `simple` point to the same object, so `made` has to give it up before
        // `format` takes it, or it would be deleted twice.
        made.release();
        format.reset(simple);
    }
    // Neither way of building the format takes the zone or the leniency, so both are applied here
    // for either branch.
    format->setTimeZone(detail::IcuAccess::zone(zone));
    format->setLenient(lenient);
    return format.get();
}

DateFormatter::DateFormatter() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
DateFormatter::~DateFormatter() = default;

// The constructor is private, so make_shared could not call it.
std::shared_ptr<DateFormatter> DateFormatter::create() { return std::shared_ptr<DateFormatter>(new DateFormatter()); }

void DateFormatter::setDateFormat(std::string pattern) {
    impl_->usesPattern = true;
    impl_->pattern = std::move(pattern);
    impl_->format.reset();
}

std::string DateFormatter::dateFormat() const {
    if (impl_->usesPattern) return impl_->pattern;
    icu::SimpleDateFormat* f = impl_->formatter();
    if (f == nullptr) return {};
    icu::UnicodeString pattern;
    f->toPattern(pattern);
    return detail::toUtf8(pattern);
}

// Leaves pattern mode but keeps the other style as it was: after a pattern, setting the date style
// alone gives no time unless a time style was set earlier.
void DateFormatter::setDateStyle(Style style) {
    impl_->usesPattern = false;
    impl_->dateStyle = style;
    impl_->format.reset();
}

void DateFormatter::setTimeStyle(Style style) {
    impl_->usesPattern = false;
    impl_->timeStyle = style;
    impl_->format.reset();
}

DateFormatter::Style DateFormatter::dateStyle() const { return impl_->dateStyle; }
DateFormatter::Style DateFormatter::timeStyle() const { return impl_->timeStyle; }

void DateFormatter::setTimeZone(const TimeZone& zone) {
    impl_->zone = zone;
    // ICU can change the zone of a finished format, so the costly rebuild is avoided; with no
    // format yet, formatter() picks up the stored zone later.
    if (impl_->format) impl_->format->setTimeZone(detail::IcuAccess::zone(zone));
}

TimeZone DateFormatter::timeZone() const { return impl_->zone; }

void DateFormatter::setLocale(const Locale& locale) {
    impl_->locale = locale;
    // The format took its symbols and, for styles, its pattern from the old locale, so it has to
    // be rebuilt.
    impl_->format.reset();
}

Locale DateFormatter::locale() const { return impl_->locale; }

void DateFormatter::setLenient(bool lenient) {
    impl_->lenient = lenient;
    if (impl_->format) impl_->format->setLenient(lenient);
}

bool DateFormatter::isLenient() const { return impl_->lenient; }

std::string DateFormatter::string(Date date) const {
    icu::SimpleDateFormat* f = impl_->formatter();
    if (f == nullptr) return {};
    icu::UnicodeString out;
    f->format(detail::toUDate(date), out);
    return detail::toUtf8(out);
}

std::optional<Date> DateFormatter::date(std::string_view text) const {
    icu::SimpleDateFormat* f = impl_->formatter();
    if (f == nullptr || text.empty()) return std::nullopt;
    const icu::UnicodeString u = detail::toUnicode(text);
    icu::ParsePosition position(0);
    const UDate parsed = f->parse(u, position);
    // ICU stops at the first character it cannot use and still reports success, so the end
    // position is checked too: "2024-01-02x" under "yyyy-MM-dd" stops at 10 of 11 and is refused.
    // Positions count UTF-16 units, hence `u.length()` and not `text.size()`.
    if (position.getErrorIndex() >= 0 || position.getIndex() != u.length()) return std::nullopt;
    return detail::fromUDate(parsed);
}

std::string DateFormatter::iso8601String(Date date, bool withMilliseconds) {
    // Whole microseconds first, so that binary fractions such as .001 do not read as .000.
    const auto micros = static_cast<std::int64_t>(std::llround(date.secondsSince1970 * 1e6));
    std::int64_t seconds = micros / 1'000'000;
    std::int64_t fraction = micros % 1'000'000;
    // Before 1970 the remainders are negative, so one is borrowed from the larger unit here and
    // again for days. For -0.5 s, the fraction becomes 500000 and seconds -1; then secondOfDay
    // becomes 86399 and days -1, which gives 1969-12-31T23:59:59.500Z.
    if (fraction < 0) {
        fraction += 1'000'000;
        seconds -= 1;
    }
    std::int64_t days = seconds / 86400;
    std::int64_t secondOfDay = seconds % 86400;
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        days -= 1;
    }
    std::int64_t year = 0;
    unsigned month = 0, day = 0;
    dateFormatterCivilFromDays(days, year, month, day);
    char buffer[64];
    const int hour = static_cast<int>(secondOfDay / 3600);
    const int minute = static_cast<int>(secondOfDay / 60 % 60);
    const int second = static_cast<int>(secondOfDay % 60);
    // The sign is printed apart from the number so that the year keeps four digits: -5 gives
    // "-0005", where %04 on the negative value would give "-005".
    int n = std::snprintf(buffer, sizeof buffer, "%s%04lld-%02u-%02uT%02d:%02d:%02d", year < 0 ? "-" : "",
                          static_cast<long long>(year < 0 ? -year : year), month, day, hour, minute, second);
    if (withMilliseconds) {
        // The microseconds are cut, not rounded, so 999999 gives .999 and no carry into the
        // seconds, already printed, can arise.
        n += std::snprintf(buffer + n, sizeof buffer - static_cast<std::size_t>(n), ".%03d",
                           static_cast<int>(fraction / 1000));
    }
    return std::string(buffer, static_cast<std::size_t>(n)) + "Z";
}

// Reads from left to right with `i` as the shared position, each step failing on the first
// mismatch. Ranges are checked after the whole text has been read, and the date is computed last.
std::optional<Date> DateFormatter::parseIso8601(std::string_view s) {
    std::size_t i = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!dateFormatterDigits(s, i, 4, year) || !dateFormatterExpect(s, i, '-') ||
        !dateFormatterDigits(s, i, 2, month) || !dateFormatterExpect(s, i, '-') ||
        !dateFormatterDigits(s, i, 2, day)) {
        return std::nullopt;
    }
    if (i >= s.size() || (s[i] != 'T' && s[i] != 't' && s[i] != ' ')) return std::nullopt;
    ++i;
    if (!dateFormatterDigits(s, i, 2, hour) || !dateFormatterExpect(s, i, ':') ||
        !dateFormatterDigits(s, i, 2, minute) || !dateFormatterExpect(s, i, ':') ||
        !dateFormatterDigits(s, i, 2, second)) {
        return std::nullopt;
    }
    double fraction = 0;
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        ++i;
        const std::size_t start = i;
        std::int64_t digits = 0;
        double scale = 1;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            // Later digits are read past but dropped, which keeps `digits` below 10^9. ".25" gives
            // 25 / 100.
            if (i - start < 9) {  // nanoseconds are as fine as a date is kept
                digits = digits * 10 + (s[i] - '0');
                scale *= 10;
            }
        }
        fraction = static_cast<double>(digits) / scale;
        // A point or comma with no digit after it is refused.
        if (i == start) return std::nullopt;
    }
    int offset = 0;
    if (i < s.size() && (s[i] == 'Z' || s[i] == 'z')) {
        ++i;
    } else if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        const int sign = s[i] == '-' ? -1 : 1;
        ++i;
        int offsetHours = 0, offsetMinutes = 0;
        if (!dateFormatterDigits(s, i, 2, offsetHours)) return std::nullopt;
        // Text that ends after the hours is the short form "+02", with zero minutes.
        if (i < s.size()) {
            // The result is ignored because the colon is optional: "+05:30" and "+0530" both go on
            // to read the minutes.
            dateFormatterExpect(s, i, ':');
            if (!dateFormatterDigits(s, i, 2, offsetMinutes)) return std::nullopt;
        }
        if (offsetHours > 23 || offsetMinutes > 59) return std::nullopt;
        offset = sign * (offsetHours * 3600 + offsetMinutes * 60);
    } else {
        return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    // The order matters: the month is tested before it is used to look up the length of the month.
    // A second of 60 is refused, so leap seconds do not parse.
    if (month < 1 || month > 12 || day < 1 ||
        static_cast<unsigned>(day) > dateFormatterDaysInMonth(year, static_cast<unsigned>(month)) || hour > 23 ||
        minute > 59 || second > 59) {
        return std::nullopt;
    }
    const std::int64_t days =
        dateFormatterDaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // The offset is subtracted because the text gives local time: 12:00:00+02:00 is 10:00:00 in
    // UTC. `days` is 64-bit, so the multiplication is too.
    const std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second - offset;
    return Date{static_cast<double>(seconds) + fraction};
}

}  // namespace platform::text

namespace platform::text {

// Uses the given locale and no formatter's settings; the result can be passed to setDateFormat. A
// generator is created on each call, so callers that need a pattern often should keep it.
std::string DateFormatter::dateFormatFromTemplate(std::string_view templateSymbols, const Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(detail::IcuAccess::locale(locale), status));
    if (U_FAILURE(status) || !generator) return {};
    const icu::UnicodeString pattern = generator->getBestPattern(detail::toUnicode(templateSymbols), status);
    if (U_FAILURE(status)) return {};
    return detail::toUtf8(pattern);
}

}  // namespace platform::text
