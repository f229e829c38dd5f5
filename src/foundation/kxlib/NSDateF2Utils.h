#pragma once

#include <optional>

#include "platform/foundation/Date.h"
#include "platform/text/TimeZone.h"

// Start and end of days on the user's calendar (the device's zone, or the zone given).
namespace F2Utils {

// The current day's year, month and day at 00:00:00, or at 23:59:59 for the end.
platform::Date startOfCurrentDayInTimeZone(const std::optional<platform::text::TimeZone>& zone = std::nullopt);
platform::Date endOfCurrentDayInTimeZone(const std::optional<platform::text::TimeZone>& zone = std::nullopt);
// 00:00 of the date's day.
platform::Date startOfDay(platform::Date date);
// The date moved by n calendar days (the wall-clock time kept).
platform::Date changedByDays(platform::Date date, int days);

}  // namespace F2Utils
