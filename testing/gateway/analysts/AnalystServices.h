#pragma once

#include <ctime>
#include <memory>
#include <mutex>
#include <string>

namespace testgateway {

class MonitorServices;

// The demo analyst-recommendation component "ANR" on the demo monitor service (docs/analysts.md):
// listed in the components reply inside the group "Research", with the layouts "SUMMARY"
// (first), "LANDING", "ANALYST_COVERAGE" and "ANALYST_RECOMMENDATIONS" and their grids (the summary,
// the analyst list, an analyst's coverage and coverage summary, a recommendation history; demo data
// in docs/analysts.md), the as-of range and the coverage options. `setOffered(false)`
// withdraws it from the components reply (the service no longer offers the feature).
class AnalystServices : public std::enable_shared_from_this<AnalystServices> {
public:
    static constexpr const char* kGroup = "Research";

    static std::shared_ptr<AnalystServices> install(const std::shared_ptr<MonitorServices>& monitorServices);

    void setOffered(bool offered);

    // The day `yearsBack` years before `now` (UTC) as the as-of range writes its ends:
    // "2025-03-15GMT". From 29 February into a year without one it is 28 February.
    static std::string rangeDay(std::time_t now, int yearsBack);

    struct Passkey;
    explicit AnalystServices(const Passkey&);

private:
    void registerComponent(bool offered);

    std::mutex analystMutex_;  // guards the registration
    std::weak_ptr<MonitorServices> monitorServices_;
};

struct AnalystServices::Passkey {
private:
    Passkey() = default;
    friend class AnalystServices;
};

}  // namespace testgateway
