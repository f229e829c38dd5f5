/*
 * Looks up one option definition by its fixed id and turns the text at one end of its range into a
 * date. The two public lookups differ only in the key they pass to the shared helper, and one
 * formatter, set up in the constructor, parses for both.
 */
#include "src/analysts/F2ANRDateRange.h"

#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"
#include "src/markets/MonSv/F2MonSvOptionDefList.h"

F2ANRDateRange::F2ANRDateRange() : dateFormatter_(platform::text::DateFormatter::create()) {
    dateFormatter_->setLocale(platform::text::Locale::posix());
    dateFormatter_->setTimeZone(platform::text::TimeZone::local());
    dateFormatter_->setDateFormat(kDateFormat);
}

F2ANRDateRange::~F2ANRDateRange() = default;

std::optional<platform::Date> F2ANRDateRange::maxAsOfDateFromOptionDefList(const F2MonSvOptionDefList* list) const {
    return end(list, "max");
}

std::optional<platform::Date> F2ANRDateRange::minAsOfDateFromOptionDefList(const F2MonSvOptionDefList* list) const {
    return end(list, "min");
}

std::optional<platform::Date> F2ANRDateRange::end(const F2MonSvOptionDefList* list, const char* key) const {
    if (!list) return std::nullopt;
    const F2MonSvOptionDef* definition = list->optionDefWithOptionID(kOptionId);
    // The kind is checked before the range is read, so details of another kind count as having no
    // limit, just like a missing option.
    if (!definition || !definition->details || definition->details->type != F2MonSvOptionDefDetails::KindRange) return std::nullopt;
    const auto found = definition->details->range.find(key);
    if (found == definition->details->range.end()) return std::nullopt;
    return dateFormatter_->date(found->second);
}
