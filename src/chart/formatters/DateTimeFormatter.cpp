/*
 * Turns a DateTime into text through ChartTimeLocale, with variants that shorten a month name or
 * put text around another formatter's result.
 */
#include "src/chart/formatters/DateTimeFormatter.h"

#include <ctime>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/text/TimeZone.h"
#include "src/chart/formatters/ChartTimeLocale.h"
#include "src/chart/formatters/DateTime.h"

namespace Kestrolan::Mobile::Util {

std::string DateTimeFormatter::Format(const DateTime& d) const {
    if (pattern_.empty()) return {};
    // The zone's abbreviation is looked up only for a pattern that prints it ("%Z"): the look-up
    // goes through the ICU zone formatter, too slow to run for every bar a labeller breaks down.
    if (pattern_.find("%Z") == std::string::npos) return ChartTimeLocale::Format(pattern_.c_str(), d.fields);
    const std::string zone = platform::text::TimeZone::local().abbreviation(platform::Date{static_cast<double>(d.time)});
    // A copy, because tm_zone is a bare pointer into `zone`: it holds for this call, and `d` must
    // not be left pointing at a string that is gone.
    std::tm fields = d.fields;
    fields.tm_zone = zone.c_str();
    return ChartTimeLocale::Format(pattern_.c_str(), fields);
}

// Cuts the month to its first character, not its first byte. The lead byte of UTF-8 text gives the
// length: "août" starts with 0x61 and keeps 1 byte, a Cyrillic "я" starts with 0xD1 and keeps 2.
std::string ShortMonthFormatter::Format(const DateTime& d) const {
    const std::string month = MediumMonthFormatter::Format(d);
    if (month.empty()) return {};
    std::size_t n = 1;
    const auto lead = static_cast<unsigned char>(month[0]);
    if (lead >= 0xF0) n = 4;
    else if (lead >= 0xE0) n = 3;
    else if (lead >= 0xC0) n = 2;
    return month.substr(0, n);
}

PaddedDateTimeFormatter::PaddedDateTimeFormatter(std::string prefix, std::string suffix,
                                                 std::shared_ptr<DateTimeFormatter> inner)
    : prefix_(std::move(prefix)), suffix_(std::move(suffix)), inner_(std::move(inner)) {}

std::string PaddedDateTimeFormatter::Format(const DateTime& d) const {
    // A null inner formatter gives just the prefix and suffix.
    return prefix_ + (inner_ ? inner_->Format(d) : std::string()) + suffix_;
}

std::shared_ptr<DateTimeFormatter> PaddedDateTimeFormatter::Wrap(const std::string& prefix, const std::string& suffix,
                                                                  std::shared_ptr<DateTimeFormatter> inner) {
    return std::make_shared<PaddedDateTimeFormatter>(prefix, suffix, std::move(inner));
}

// Takes ownership of `inner`, so it must come from new and have no other owner.
std::shared_ptr<DateTimeFormatter> PaddedDateTimeFormatter::Wrap(const std::string& prefix, const std::string& suffix,
                                                                  DateTimeFormatter* inner) {
    std::shared_ptr<DateTimeFormatter> owned(inner);
    return Wrap(prefix, suffix, std::move(owned));
}

}  // namespace Kestrolan::Mobile::Util
