/*
 * Builds the request for the grid's layout from a period: a time range ending now, written as UTC
 * text, and a key that names the period. The prepare call must come before the key is used, since
 * it stores the period the key shows.
 */
#include "src/markets/IBCM/F2IBCMCoverageMonitorServiceRequest.h"

#include <mutex>

#include "platform/text/Calendar.h"
#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"

using platform::Value;

std::shared_ptr<F2IBCMCoverageMonitorServiceRequest> F2IBCMCoverageMonitorServiceRequest::create() {
    return std::make_shared<F2IBCMCoverageMonitorServiceRequest>();
}

platform::Date F2IBCMCoverageMonitorServiceRequest::rangeStartForPeriod(std::int32_t period, platform::Date now) {
    // Period 0 starts at local midnight, the others a fixed 1, 7 or 30 days back, so period 3 on
    // 31 March starts on 1 March. Unknown values also get 30 days.
    switch (period) {
    case 0: return platform::text::Calendar::startOfDay(now, platform::text::TimeZone::local());
    case 1: return platform::Date{now.secondsSince1970 - 86400};
    case 2: return platform::Date{now.secondsSince1970 - 604800};
    default: return platform::Date{now.secondsSince1970 - 2592000};
    }
}

std::string F2IBCMCoverageMonitorServiceRequest::formatDate(platform::Date date) {
    // One formatter for every request; formatting is serialised.
    static std::mutex formatterMutex;
    static std::shared_ptr<platform::text::DateFormatter> formatter;
    std::lock_guard lock(formatterMutex);
    if (!formatter) {
        formatter = platform::text::DateFormatter::create();
        formatter->setLocale(platform::text::Locale::posix());
        formatter->setTimeZone(platform::text::TimeZone::utc());
        // The quoted 'Z' is literal text, true only because the formatter is set to UTC.
        formatter->setDateFormat("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'SSS'Z'");
    }
    return formatter->string(date);
}

void F2IBCMCoverageMonitorServiceRequest::prepareCoverageMonitorRequestForPeriod(std::int32_t period) {
    period_ = period;
    // Read once, so both ends of the range rest on the same instant.
    const auto now = platform::Date::now();
    setRequestDictionary(Value::dictionary({{"coverageMonitorRequest",
                                             Value::dictionary({{"rangeStart", Value(formatDate(rangeStartForPeriod(period, now)))},
                                                                {"rangeEnd", Value(formatDate(now))}})}}));
}

// The range is left out, so requests for one period made at different times share a key.
std::string F2IBCMCoverageMonitorServiceRequest::requestKey() const {
    return "F2IBCMCoverageMonitorServiceRequest [version: 1] [period: " + std::to_string(period_) + "]";
}
