#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/Date.h"

namespace platform::text {
class DateFormatter;
}
class F2MonSvOptionDefList;

// The as-of dates an analyst grid's layout accepts: the "min" and "max" of the range of its
// "as_of_date" option definition, written "yyyy-MM-ddZZZZ" ("2014-03-15GMT-04:00"). Read as
// machine dates: Gregorian digits whatever the user's calendar, the device's zone where the
// text gives none. Main thread only (one formatter, reused).
class F2ANRDateRange {
public:
    static constexpr const char* kOptionId = "as_of_date";
    static constexpr const char* kDateFormat = "yyyy-MM-ddZZZZ";

    F2ANRDateRange();
    ~F2ANRDateRange();

    // None without the option, when its details are not a range, or when the end's text is
    // missing or in another form.
    std::optional<platform::Date> maxAsOfDateFromOptionDefList(const F2MonSvOptionDefList* list) const;
    std::optional<platform::Date> minAsOfDateFromOptionDefList(const F2MonSvOptionDefList* list) const;

private:
    std::optional<platform::Date> end(const F2MonSvOptionDefList* list, const char* key) const;

    std::shared_ptr<platform::text::DateFormatter> dateFormatter_;
};
