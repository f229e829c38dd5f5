#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/news/API/F2NewsHeadlinesRequestBase.h"

// The most-read periods: 0 one hour ... 5 one year; other values are invalid.
using MostReadNewsTimeRange = std::uint32_t;

// "MostReadRequest": the most-read stories over a time range, of a company (ticker) or a topic when
// given (the ticker wins).
class F2NewsMostReadRequest : public F2NewsHeadlinesRequestBase {
public:
    // None for an invalid range (the caller must not send).
    static std::shared_ptr<F2NewsMostReadRequest> create(MostReadNewsTimeRange timeRange, std::uint32_t numWanted,
                                                         const std::string& ticker = {}, const std::string& topic = {});
    F2NewsMostReadRequest() = default;

    void prepareWithTimeRange(MostReadNewsTimeRange timeRange, const std::string& ticker, const std::string& topic,
                              std::uint32_t numWanted);
    // "ONE_HOUR", "EIGHT_HOURS", "ONE_DAY", "ONE_WEEK", "ONE_MONTH", "ONE_YEAR"; none above 5.
    static std::optional<std::string> stringFromTimeRange(MostReadNewsTimeRange timeRange);
    std::string className() const override { return "F2NewsMostReadRequest"; }
};
