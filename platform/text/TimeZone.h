#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Date.h"

namespace platform::text {

namespace detail {
struct IcuAccess;
}

// A time zone of the tz database ("America/New_York", "Europe/Berlin", "GMT", "UTC") or a fixed
// offset. A cheap value to copy, safe to use from several threads.
//
// `local()` is the device's zone: the one set with `setLocal` (tests), otherwise the host's (TZ,
// then /etc/localtime), otherwise GMT.
class TimeZone {
public:
    // nullopt for an identifier the database does not know.
    static std::optional<TimeZone> named(std::string_view identifier);
    static TimeZone forSecondsFromGMT(int seconds);
    static TimeZone gmt();
    static TimeZone utc();

    static TimeZone local();
    // Replaces the local zone for the whole process; nullopt returns to the host's.
    static void setLocal(std::optional<TimeZone> zone);

    const std::string& name() const;
    int secondsFromGMT(Date date) const;
    bool isDaylightSavingTime(Date date) const;
    // The short name in use at `date`, as an English reader sees it: "EST", "EDT", "GMT",
    // "GMT+1" where English has no abbreviation for the zone.
    std::string abbreviation(Date date) const;

    bool operator==(const TimeZone& other) const { return name() == other.name(); }

private:
    struct Impl;
    explicit TimeZone(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
    std::shared_ptr<const Impl> impl_;
    friend struct detail::IcuAccess;
};

}  // namespace platform::text
