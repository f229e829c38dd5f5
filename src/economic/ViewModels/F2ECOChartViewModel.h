#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/KeyValueObserving.h"

namespace platform {
class Timer;
}
class F2AsyncTask;
class F2ECOChartData;
class F2ECOProvider;
struct F2ECOChartParameters;

// The history chart of one release: the last chart data, whether a fetch is under way and the
// error to show. A refresh while a fetch is pending starts nothing; a fetch that has not answered
// after 30 s (platform clock; an overtaken fetch never answers) is cancelled and ends as a
// transport failure (code 1), so that the spinner stops and the next refresh fetches again.
// Market data locked (code 3) sets no error. Every setter announces its key. Main thread.
class F2ECOChartViewModel : public platform::KeyValueObserving, public std::enable_shared_from_this<F2ECOChartViewModel> {
public:
    static constexpr const char* kEcoChartDataKey = "ecoChartData";
    static constexpr const char* kErrorKey = "error";
    static constexpr const char* kIsRefreshingKey = "isRefreshing";
    static constexpr const char* kTickerKey = "ticker";
    static constexpr const char* kNumberOfYearsToDisplayKey = "numberOfYearsToDisplay";
    static constexpr const char* kProviderKey = "provider";
    static constexpr const char* kRefreshTaskKey = "refreshTask";
    static constexpr double kFetchTimeoutSeconds = 30;

    static std::shared_ptr<F2ECOChartViewModel> initWithTicker(std::string ticker, std::int32_t numberOfYearsToDisplay,
                                                               std::shared_ptr<F2ECOProvider> provider);
    ~F2ECOChartViewModel() override;

    void refresh(bool force);
    F2ECOChartParameters makeChartParameters() const;

    const std::string& ticker() const { return ticker_; }
    std::int32_t numberOfYearsToDisplay() const { return numberOfYearsToDisplay_; }
    const std::shared_ptr<F2ECOChartData>& ecoChartData() const { return ecoChartData_; }
    const std::optional<platform::Error>& error() const { return error_; }
    bool isRefreshing() const { return isRefreshing_; }
    const std::shared_ptr<F2AsyncTask>& refreshTask() const { return refreshTask_; }

    // Each set announces its key, also an unchanged value; the next fetch uses what is set.
    void setTicker(std::string ticker);
    void setNumberOfYearsToDisplay(std::int32_t years);
    void setProvider(std::shared_ptr<F2ECOProvider> provider);
    void setRefreshTask(std::shared_ptr<F2AsyncTask> task);
    void setEcoChartData(std::shared_ptr<F2ECOChartData> data);
    void setError(std::optional<platform::Error> error);
    void setIsRefreshing(bool refreshing);

    platform::KeyValueObservable& keyValueObservable() override { return observable_; }
    platform::Value valueForKeyPath(const std::string& keyPath) const override;

private:
    void failed(const platform::Error& error);

    std::string ticker_;
    std::int32_t numberOfYearsToDisplay_ = 0;
    std::shared_ptr<F2ECOProvider> provider_;
    std::shared_ptr<F2ECOChartData> ecoChartData_;
    std::optional<platform::Error> error_;
    bool isRefreshing_ = false;
    std::shared_ptr<F2AsyncTask> refreshTask_;
    std::shared_ptr<platform::Timer> guard_;
    platform::KeyValueObservable observable_;
};
