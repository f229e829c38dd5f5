#include "src/foundation/kxlib/KXNewsDate.h"

#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"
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
    auto formatter = platform::text::DateFormatter::create();
    formatter->setLocale(platform::text::Locale::current());
    formatter->setTimeZone(platform::text::TimeZone::local());
    if (NSDateKXAdditions::isSameDay(date, platform::Date::now())) {
        formatter->setTimeStyle(platform::text::DateFormatter::Style::Short);
        formatter->setDateStyle(platform::text::DateFormatter::Style::None);
    } else {
        formatter->setTimeStyle(platform::text::DateFormatter::Style::None);
        formatter->setDateStyle(platform::text::DateFormatter::Style::Medium);
    }
    return formatter->string(date);
}
