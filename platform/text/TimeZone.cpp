/*
 * Wraps ICU time zones in values that share one immutable Impl, and answers offset, daylight
 * saving and abbreviation queries for a given date. Named zones, including GMT and UTC, go through
 * named(), while nonzero fixed offsets build a SimpleTimeZone directly. The local zone is a
 * process-wide override guarded by a mutex, with the detected host zone behind it.
 */
#include "platform/text/TimeZone.h"

#include <cstdio>
#include <mutex>

#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/timezone.h>
#include <unicode/tzfmt.h>
#include <unicode/ucal.h>

#include "platform/text/TextDetail.h"

namespace platform::text {

struct TimeZone::Impl {
    std::unique_ptr<const icu::TimeZone> zone;
    std::string name;
};

namespace {

std::mutex timeZoneLocalMutex;                 // guards timeZoneLocalOverride
std::optional<TimeZone> timeZoneLocalOverride;  // set by tests

}  // namespace

std::optional<TimeZone> TimeZone::named(std::string_view identifier) {
    if (identifier.empty()) return std::nullopt;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(detail::toUnicode(identifier)));
    icu::UnicodeString id;
    // For an identifier it doesn't know, ICU returns a zone with the unknown ID rather than null,
    // so the ID must be compared. The same getID call fills id for the name below.
    if (!zone || zone->getID(id) == UNICODE_STRING_SIMPLE(UCAL_UNKNOWN_ZONE_ID)) return std::nullopt;
    auto impl = std::make_shared<Impl>();
    impl->name = detail::toUtf8(id);
    impl->zone = std::move(zone);
    return TimeZone(std::move(impl));
}

TimeZone TimeZone::forSecondsFromGMT(int seconds) {
    // Zero shares the GMT zone, so it compares equal to gmt(), which goes by name.
    if (seconds == 0) return gmt();
    const int magnitude = seconds < 0 ? -seconds : seconds;
    auto impl = std::make_shared<Impl>();
    char id[32];
    // -19800 seconds has magnitude 19800, giving 5 hours and 330 % 60 = 30 minutes: "GMT-0530".
    std::snprintf(id, sizeof id, "GMT%c%02d%02d", seconds < 0 ? '-' : '+', magnitude / 3600, magnitude / 60 % 60);
    impl->name = id;
    impl->zone = std::make_unique<icu::SimpleTimeZone>(seconds * 1000, icu::UnicodeString(id, -1, US_INV));
    return TimeZone(std::move(impl));
}

TimeZone TimeZone::gmt() {
    static const TimeZone zone = *named("GMT");
    return zone;
}

TimeZone TimeZone::utc() {
    static const TimeZone zone = *named("UTC");
    return zone;
}

TimeZone TimeZone::local() {
    {
        // The lock covers only the copy of the override and is released before host detection.
        std::lock_guard lock(timeZoneLocalMutex);
        if (timeZoneLocalOverride) return *timeZoneLocalOverride;
    }
    // Detected once, on the first call that finds no override, then kept for the life of the
    // process.
    static const TimeZone host = [] {
        std::unique_ptr<icu::TimeZone> detected(icu::TimeZone::detectHostTimeZone());
        icu::UnicodeString id;
        // If detection fails, id stays empty, named() returns nullopt and the result is GMT.
        if (detected) detected->getID(id);
        if (auto zone = named(detail::toUtf8(id))) return *zone;
        return gmt();
    }();
    return host;
}

void TimeZone::setLocal(std::optional<TimeZone> zone) {
    std::lock_guard lock(timeZoneLocalMutex);
    timeZoneLocalOverride = std::move(zone);
}

const std::string& TimeZone::name() const { return impl_->name; }

int TimeZone::secondsFromGMT(Date date) const {
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // The false argument says the date is in UTC, not local wall time, so the hour repeated at a
    // clock change isn't ambiguous.
    impl_->zone->getOffset(detail::toUDate(date), false, raw, dst, status);
    // ICU reports milliseconds: New York in summer has raw -18000000 and dst 3600000, giving
    // -14400. A failed lookup gives 0.
    return U_SUCCESS(status) ? (raw + dst) / 1000 : 0;
}

bool TimeZone::isDaylightSavingTime(Date date) const {
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    impl_->zone->getOffset(detail::toUDate(date), false, raw, dst, status);
    return U_SUCCESS(status) && dst != 0;
}

std::string TimeZone::abbreviation(Date date) const {
    // One English zone formatter for the process; its use is serialised because ICU promises
    // nothing about sharing it between threads.
    static std::mutex formatMutex;  // guards format
    static const std::unique_ptr<icu::TimeZoneFormat> format = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::TimeZoneFormat> f(icu::TimeZoneFormat::createInstance(icu::Locale("en_US"), status));
        return U_SUCCESS(status) ? std::move(f) : nullptr;
    }();
    if (!format) return name();
    icu::UnicodeString result;
    {
        std::lock_guard lock(formatMutex);
        // The specific style tells standard from daylight time, so the result depends on the date.
        format->format(UTZFMT_STYLE_SPECIFIC_SHORT, *impl_->zone, detail::toUDate(date), result);
    }
    return detail::toUtf8(result);
}

// The reference is valid only while some TimeZone still shares this Impl.
const icu::TimeZone& detail::IcuAccess::zone(const TimeZone& zone) { return *zone.impl_->zone; }

}  // namespace platform::text
