#pragma once

#include <gtest/gtest.h>

#include "platform/foundation/Clock.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"

namespace date_test {

// Dates in a known zone, locale and time: the device's zone, the user's locale "en_US" and the
// virtual clock at `now` (2013-05-07 14:30:15 in the zone), all put back afterwards.
class DateFixture : public ::testing::Test {
protected:
    void useZone(const platform::text::TimeZone& zone) { platform::text::TimeZone::setLocal(zone); }
    void SetUp() override {
        useZone(platform::text::TimeZone::utc());
        platform::text::Locale::setCurrent(platform::text::Locale("en_US"));
        platform::Clock::useVirtual(now);
    }
    void TearDown() override {
        platform::Clock::useReal();
        platform::text::Locale::setCurrent(std::nullopt);
        platform::text::TimeZone::setLocal(std::nullopt);
    }

    const platform::Date now{1367937015.0};  // 2013-05-07T14:30:15Z, a Tuesday
};

}  // namespace date_test
