#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {
class Value;
}

// An analyst's latest coverage record: the rating number and the returns.
struct F2ANRAnalystCoverage {
    std::int32_t coverage = 0;  // "Rating" up to its first "/" ("7/25" → 7)
    double avgRating = 0;
    double investmentReturn = 0;
    double benchmark = 0;
    double outperform = 0;
};

// One analyst record of the service's analyst JSON: "AnalystInfo" ("Name", "Firm", "Phone") and
// the last of "AnalystCoverageRecord". A missing text stays none; the coverage always exists.
class F2ANRAnalystModel {
public:
    F2ANRAnalystModel() = default;
    static F2ANRAnalystModel initWithJson(const platform::Value& json);
    void fillFromJson(const platform::Value& json);

    std::optional<std::string> name;
    std::optional<std::string> company;
    std::optional<std::string> phone;
    std::int32_t userId = 0;
    F2ANRAnalystCoverage coverage;
};
