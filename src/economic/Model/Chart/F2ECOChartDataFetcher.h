#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Date.h"

namespace platform {
struct Error;
class Value;
}
class F2AsyncTask;
class F2ECOChartData;
class F2MobHstRtCore;
struct F2ECOChartParameters;

// The history of one release (actual, survey, revised) between two days, through the app's one
// historical-data facade, as chart data. A fetch may end twice (the kept copy, then the live
// reply or a failure); a newer fetch takes the facade over, and the older one then hears
// nothing. Failures come as the error domain "Chart data is currently unavailable" with the
// request layer's code (3: market data locked). Main thread; results never inside the call.
class F2ECOChartDataFetcher : public std::enable_shared_from_this<F2ECOChartDataFetcher> {
public:
    static constexpr const char* kErrorDomain = "Chart data is currently unavailable";
    using Success = std::function<void(const std::shared_ptr<F2ECOChartData>& data)>;
    using Fail = std::function<void(const platform::Error& error)>;

    static std::shared_ptr<F2ECOChartDataFetcher> create(std::shared_ptr<F2MobHstRtCore> core);
    explicit F2ECOChartDataFetcher(std::shared_ptr<F2MobHstRtCore> core);

    // `force` changes nothing: the kept copy always comes first when there is one.
    std::shared_ptr<F2AsyncTask> fetchEcoChartDataForTicker(const std::string& ticker, const F2ECOChartParameters& params,
                                                            bool force, Success success, Fail fail);

    static std::shared_ptr<F2ECOChartData> chartDataFromData(const platform::Value& fieldData);
    // yyyymmdd of the day in the device's time zone (Gregorian, whatever the user's calendar).
    static std::int32_t dateNumberFromDate(platform::Date date);
    // 5 (annual) for interval 1, else 2 (monthly).
    static std::int32_t dataPeriodFromChartInterval(std::int32_t interval);

    const std::shared_ptr<F2MobHstRtCore>& mobHstRtCore() const { return mobHstRtCore_; }

private:
    const std::shared_ptr<F2MobHstRtCore> mobHstRtCore_;
};
