#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Date.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"

namespace platform::text {

// Dates to and from text, either by a fixed pattern of Unicode date symbols ("yyyy-MM-dd
// HH:mm:ss.SSS", "MM/dd HH:mm:ss", "EEE d MMM") or by the locale's own date and time styles.
// Whichever of the two was set last applies; with both styles None the text is empty.
//
// Made for the current locale and the local time zone. Fixed machine formats should set
// `Locale::posix()`, so that the user's locale cannot change digits, names or the calendar.
// Parsing is strict by default: the whole text must match the pattern.
//
// Building the ICU formatter is costly, so it is built on first use after a change and reused.
// A DateFormatter must be used by one thread at a time; give each thread its own.
class DateFormatter {
public:
    enum class Style { None, Short, Medium, Long, Full };

    static std::shared_ptr<DateFormatter> create();
    ~DateFormatter();
    DateFormatter(const DateFormatter&) = delete;
    DateFormatter& operator=(const DateFormatter&) = delete;

    void setDateFormat(std::string pattern);
    // The pattern in use, also when it comes from the styles.
    std::string dateFormat() const;
    void setDateStyle(Style style);
    void setTimeStyle(Style style);
    Style dateStyle() const;
    Style timeStyle() const;
    void setTimeZone(const TimeZone& zone);
    TimeZone timeZone() const;
    void setLocale(const Locale& locale);
    Locale locale() const;
    void setLenient(bool lenient);
    bool isLenient() const;

    std::string string(Date date) const;
    // The date the whole text stands for; fields the pattern lacks come from 1970-01-01 00:00.
    std::optional<Date> date(std::string_view text) const;

    // The locale's pattern for a template of date symbols ("ddMM" gives "dd/MM" in en_GB and
    // "MM/dd" in en_US): the fields of the template in the locale's order and separators. Empty
    // when the locale has no pattern for it.
    static std::string dateFormatFromTemplate(std::string_view templateSymbols, const Locale& locale);

    // ISO 8601 in UTC: "2024-01-02T03:04:05Z", or "2024-01-02T03:04:05.678Z" with milliseconds.
    static std::string iso8601String(Date date, bool withMilliseconds = false);
    // Reads "yyyy-MM-ddTHH:mm:ss" with optional fractional seconds and a zone designator "Z",
    // "±hh:mm", "±hhmm" or "±hh" (required). Thread-safe; needs no formatter.
    static std::optional<Date> parseIso8601(std::string_view text);

private:
    struct Impl;
    DateFormatter();
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::text
