#include "src/servicedesk/F2SdskCommon.h"

#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"

namespace {

std::string replaceAll(std::string text, const std::string& needle, const std::string& replacement) {
    std::size_t at = 0;
    while ((at = text.find(needle, at)) != std::string::npos) {
        text.replace(at, needle.size(), replacement);
        at += replacement.size();
    }
    return text;
}

}  // namespace

std::string F2SdskCommon::unescapeString(const std::string& text) {
    std::string out = replaceAll(text, "%0A", "\n");
    out = replaceAll(std::move(out), "%09", "\t");
    out = replaceAll(std::move(out), "%22", "\"");
    return replaceAll(std::move(out), "%5C", "\\");
}

std::string F2SdskCommon::formatTimestampString(const std::string& text, bool onTwoLines) {
    if (text.empty()) return "";
    if (text.size() <= 28) return text;
    std::string rest = text;
    rest.erase(26, 1);
    // Read as a machine format (POSIX locale: Gregorian calendar, Western digits); shown in the
    // device's locale.
    auto reader = platform::text::DateFormatter::create();
    reader->setLocale(platform::text::Locale::posix());
    reader->setDateFormat("yyyy-MM-dd'T'HH:mm:ss.SSSZ");
    const auto date = reader->date(rest);
    if (!date) return rest;
    using Style = platform::text::DateFormatter::Style;
    auto shown = platform::text::DateFormatter::create();
    if (onTwoLines) {
        shown->setDateStyle(Style::Short);
        shown->setTimeStyle(Style::None);
        const std::string day = shown->string(*date);
        shown->setDateStyle(Style::None);
        shown->setTimeStyle(Style::Short);
        return day + "\n" + shown->string(*date);
    }
    shown->setDateStyle(Style::Short);
    shown->setTimeStyle(Style::Short);
    return shown->string(*date);
}
