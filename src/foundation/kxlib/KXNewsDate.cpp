#include "src/foundation/kxlib/KXNewsDate.h"

#include "platform/text/DateFormatter.h"
#include "src/foundation/kxlib/KXLocaleDateText.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"

std::shared_ptr<KXNewsDate> KXNewsDate::create(platform::Date date) {
    return std::shared_ptr<KXNewsDate>(new KXNewsDate(date));
}

platform::Date KXNewsDate::m_Date() const {
    std::lock_guard lock(dateMutex_);
    return date_;
}

void KXNewsDate::setM_Date(platform::Date date) {
    std::lock_guard lock(dateMutex_);
    date_ = date;
}

std::string KXNewsDate::stringValue() const {
    const platform::Date date = m_Date();
    // Every headline cell asks, so the shared formatters serve it: making one costs far more than
    // the text it prints.
    if (NSDateKXAdditions::isSameDay(date, platform::Date::now()))
        return timeTextInCurrentLocale(date.secondsSince1970, platform::text::DateFormatter::Style::Short);
    return dateTextInCurrentLocale(date.secondsSince1970, platform::text::DateFormatter::Style::Medium);
}
