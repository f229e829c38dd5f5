#pragma once

namespace platform {

// A moment in time, as seconds since 1970-01-01 00:00:00 UTC (fractions allowed).
// Property lists count from 2001-01-01; `sinceReferenceDate` converts.
struct Date {
    static constexpr double kReferenceDateOffset = 978307200.0;  // 2001-01-01 in Unix seconds

    double secondsSince1970 = 0;

    static Date fromReferenceDate(double seconds) { return Date{seconds + kReferenceDateOffset}; }
    // The platform clock's current time (virtual under tests).
    static Date now();

    double sinceReferenceDate() const { return secondsSince1970 - kReferenceDateOffset; }
    double timeIntervalSince(Date other) const { return secondsSince1970 - other.secondsSince1970; }
    Date addingTimeInterval(double seconds) const { return Date{secondsSince1970 + seconds}; }

    auto operator<=>(const Date&) const = default;
};

}  // namespace platform
