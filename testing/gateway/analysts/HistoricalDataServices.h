#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "testing/gateway/TestGateway.h"

namespace testgateway {

class MarketDataLockServices;

// The demo historical-data service (docs/economic.md):
//   {"dataRequest":{"symbol":S,"fromTime":F,"toTime":T,"fieldIds":[...],"period":P}}
//   → {"dataResponse":{"fieldData":[{"fieldId":I,"date":[yyyymmdd...],"value":[...]}...]}}
// with the points of each asked field of S between F and T (a day past the month's end counts as
// its last day) at P ("HR_QUARTERLY" keeps quarter ends, "HR_SEMI_ANNUALLY" June and December,
// "HR_ANNUALLY" the last point of each year, the others every month). The releases of the demo
// alerts have ten years of monthly actual (PR296), survey (PR291, one month past the last actual)
// and revised (PR005, some months) values, with two -999998 gaps; other securities and fields
// have none ("fieldData" empty). The demo equities "ABC US Equity" and "XYZ US Equity" have the
// analysts' consensus (PR005 price, BE090 target, EE202 to EE205 counts; docs/analysts.md), "DEF
// US Equity" prices and targets only. A body that does not read: {"error":{"code":1,...}}.
//
// Scripting (every request while set): "error" {"error":{"code":2,"message":"History unavailable"}},
// "noFieldData" {"dataResponse":{}}, "shortDates" date arrays one shorter than the values,
// "silent" no answer. A user whose market data is at the desktop is answered locked. Delays: the
// gateway's own reply delay and hold.
class HistoricalDataServices : public std::enable_shared_from_this<HistoricalDataServices> {
public:
    static constexpr std::int32_t kApplicationId = 355;

    static std::shared_ptr<HistoricalDataServices> install(TestGateway& gateway);

    std::vector<std::string> requests() const;
    void setFault(const std::string& fault);
    void setMarketDataLock(const std::shared_ptr<MarketDataLockServices>& lock);

    struct Point {
        std::int32_t date;
        double value;
    };
    // The demo series of a security and field (empty when it has none), dates ascending.
    static std::vector<Point> demoSeries(const std::string& symbol, const std::string& fieldId);

    std::optional<Reply> answer(const std::string& body, const std::string& user);

    struct Passkey;
    explicit HistoricalDataServices(const Passkey&);

private:
    mutable std::mutex historicalDataMutex_;  // guards every field below
    std::vector<std::string> requests_;
    std::string fault_;
    std::weak_ptr<MarketDataLockServices> marketDataLock_;
};

struct HistoricalDataServices::Passkey {
private:
    Passkey() = default;
    friend class HistoricalDataServices;
};

}  // namespace testgateway
