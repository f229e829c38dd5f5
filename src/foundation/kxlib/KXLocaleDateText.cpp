/*
 * Prints a date or a time through two long-lived formatters, one for each public function. Both
 * functions go through one helper, which locks the formatter, brings its locale, zone and styles
 * up to date and then formats.
 */
#include "src/foundation/kxlib/KXLocaleDateText.h"

#include <memory>
#include <mutex>

#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"

namespace {

struct KXLocaleDateTextFormatter {
    std::mutex formatterMutex;  // guards formatter: a formatter serves one thread at a time
    std::shared_ptr<platform::text::DateFormatter> formatter;
};

std::string kxLocaleDateText(KXLocaleDateTextFormatter& shared, double seconds,
                             platform::text::DateFormatter::Style dateStyle,
                             platform::text::DateFormatter::Style timeStyle) {
    // Held until the text is made, so no other thread can change the styles between setting and
    // printing.
    std::lock_guard lock(shared.formatterMutex);
    if (!shared.formatter) shared.formatter = platform::text::DateFormatter::create();
    platform::text::DateFormatter& formatter = *shared.formatter;
    // Locale and zone follow the device's, which may change while the program runs.
    const platform::text::Locale locale = platform::text::Locale::current();
    // Locale, zone and styles are set only when they differ, so repeated calls with the same
    // settings leave the formatter untouched.
    if (!(formatter.locale() == locale)) formatter.setLocale(locale);
    const platform::text::TimeZone zone = platform::text::TimeZone::local();
    if (!(formatter.timeZone() == zone)) formatter.setTimeZone(zone);
    if (formatter.dateStyle() != dateStyle || formatter.timeStyle() != timeStyle) {
        formatter.setDateStyle(dateStyle);
        formatter.setTimeStyle(timeStyle);
    }
    return formatter.string(platform::Date{seconds});
}

}  // namespace

// Passing None as the time style leaves the date alone. The formatter is never deleted, so it can
// still be used while static objects are destroyed at exit.
std::string dateTextInCurrentLocale(double secondsSince1970, platform::text::DateFormatter::Style dateStyle) {
    static KXLocaleDateTextFormatter* shared = new KXLocaleDateTextFormatter;
    return kxLocaleDateText(*shared, secondsSince1970, dateStyle, platform::text::DateFormatter::Style::None);
}

std::string timeTextInCurrentLocale(double secondsSince1970, platform::text::DateFormatter::Style timeStyle) {
    static KXLocaleDateTextFormatter* shared = new KXLocaleDateTextFormatter;
    return kxLocaleDateText(*shared, secondsSince1970, platform::text::DateFormatter::Style::None, timeStyle);
}
