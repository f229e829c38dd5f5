/*
 * Fetches the chart data of one ticker and publishes the outcome as observable state. A refresh
 * turns the settings into request parameters, hands the provider two callbacks and starts a timer
 * beside the returned task; whichever of the three ends the fetch clears the refreshing flag.
 * Callbacks and timer hold the view model weakly, so an answer that comes after its release is
 * dropped. The setters store first and notify second, so an observer that reads back sees the new
 * value.
 */
#include "src/economic/ViewModels/F2ECOChartViewModel.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/text/Calendar.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/economic/Model/Chart/F2ECOChartDataFetcher.h"
#include "src/economic/Model/Chart/F2ECOChartParameters.h"
#include "src/economic/Model/F2ECOProvider.h"

// Sets the fields through the announcing setters and starts no fetch; that takes a call to
// refresh. The object has to be owned by a shared_ptr: refresh takes its weak reference from
// weak_from_this, which would otherwise be empty and make every callback return early.
std::shared_ptr<F2ECOChartViewModel> F2ECOChartViewModel::initWithTicker(std::string ticker, std::int32_t numberOfYearsToDisplay,
                                                                         std::shared_ptr<F2ECOProvider> provider) {
    auto viewModel = std::make_shared<F2ECOChartViewModel>();
    viewModel->setTicker(std::move(ticker));
    viewModel->setNumberOfYearsToDisplay(numberOfYearsToDisplay);
    viewModel->setProvider(std::move(provider));
    return viewModel;
}

F2ECOChartViewModel::~F2ECOChartViewModel() {
    if (guard_) guard_->invalidate();
}

// The range ends now and starts the set number of years earlier: with 5, a call made in 2024 asks
// from the same day in 2019. With 0, the field's initial value, both ends are the same moment.
F2ECOChartParameters F2ECOChartViewModel::makeChartParameters() const {
    const auto now = platform::Date::now();
    F2ECOChartParameters params;
    params.from = platform::text::Calendar::adding(now, platform::text::Calendar::Unit::Year, -numberOfYearsToDisplay_);
    params.to = now;
    params.interval = 0;
    return params;
}

void F2ECOChartViewModel::refresh(bool force) {
    if (refreshTask_ && refreshTask_->isPending()) return;
    if (!provider_) return;
    const auto params = makeChartParameters();
    // Flag and error are set before the request, so that an answer delivered inside the call would
    // still come after them and leave the flag false.
    setIsRefreshing(true);
    setError(std::nullopt);
    std::weak_ptr<F2ECOChartViewModel> weak = weak_from_this();
    setRefreshTask(provider_->getEcoChartDataForTicker(
        ticker_, params, force,
        [weak](const std::shared_ptr<F2ECOChartData>& data) {
            auto self = weak.lock();
            if (!self) return;
            self->setEcoChartData(data);
            self->setIsRefreshing(false);
        },
        [weak](const platform::Error& error) {
            if (auto self = weak.lock()) self->failed(error);
        }));
    if (guard_) guard_->invalidate();
    // The guard: a fetch that never answers must not keep the spinner and block every refresh.
    auto task = refreshTask_;
    guard_ = platform::RunLoop::main().scheduleTimer(kFetchTimeoutSeconds, false, [weak, task](platform::Timer&) {
        auto self = weak.lock();
        // A timer that outlives its fetch does nothing: a finished task is no longer pending, and
        // the comparison with refreshTask_ keeps an old timer from failing a newer fetch.
        if (!self || !task || !task->isPending() || self->refreshTask_ != task) return;
        task->cancel();
        self->failed(platform::Error(F2ECOChartDataFetcher::kErrorDomain, F2DataRequester::FailCodeTransport));
    });
}

// Shared end of the error callback and the timeout. ecoChartData_ is left alone, so the last chart
// stays available. For locked market data error_ keeps the empty state that refresh gave it.
void F2ECOChartViewModel::failed(const platform::Error& error) {
    setIsRefreshing(false);
    if (error.code != F2DataRequester::FailCodeMarketDataLocked) setError(error);
}

void F2ECOChartViewModel::setTicker(std::string ticker) {
    platform::Value old(ticker_);
    ticker_ = std::move(ticker);
    observable_.didSetValueForKey(kTickerKey, old, platform::Value(ticker_));
}

void F2ECOChartViewModel::setNumberOfYearsToDisplay(std::int32_t years) {
    const platform::Value old(numberOfYearsToDisplay_);
    numberOfYearsToDisplay_ = years;
    observable_.didSetValueForKey(kNumberOfYearsToDisplayKey, old, platform::Value(years));
}

void F2ECOChartViewModel::setProvider(std::shared_ptr<F2ECOProvider> provider) {
    const platform::Value old(provider_ != nullptr);
    provider_ = std::move(provider);
    observable_.didSetValueForKey(kProviderKey, old, platform::Value(provider_ != nullptr));
}

void F2ECOChartViewModel::setRefreshTask(std::shared_ptr<F2AsyncTask> task) {
    const platform::Value old(refreshTask_ != nullptr);
    refreshTask_ = std::move(task);
    observable_.didSetValueForKey(kRefreshTaskKey, old, platform::Value(refreshTask_ != nullptr));
}

// The old value is announced as empty because only presence is published: when one chart replaces
// another, the real pair would be true and true, which looks like no change.
void F2ECOChartViewModel::setEcoChartData(std::shared_ptr<F2ECOChartData> data) {
    ecoChartData_ = std::move(data);
    observable_.didChangeValueForKey(kEcoChartDataKey, platform::Value(), platform::Value(ecoChartData_ != nullptr));
}

void F2ECOChartViewModel::setError(std::optional<platform::Error> error) {
    error_ = std::move(error);
    observable_.didChangeValueForKey(kErrorKey, platform::Value(), platform::Value(error_.has_value()));
}

void F2ECOChartViewModel::setIsRefreshing(bool refreshing) {
    isRefreshing_ = refreshing;
    // Every set is announced, also an unchanged value.
    observable_.didChangeValueForKey(kIsRefreshingKey, platform::Value(), platform::Value(refreshing));
}

// Objects are answered by presence only, in the same form the setters announce; the object itself
// comes from its getter. An unknown key gives an empty value.
platform::Value F2ECOChartViewModel::valueForKeyPath(const std::string& keyPath) const {
    if (keyPath == kEcoChartDataKey) return platform::Value(ecoChartData_ != nullptr);
    if (keyPath == kErrorKey) return platform::Value(error_.has_value());
    if (keyPath == kIsRefreshingKey) return platform::Value(isRefreshing_);
    if (keyPath == kTickerKey) return platform::Value(ticker_);
    if (keyPath == kNumberOfYearsToDisplayKey) return platform::Value(numberOfYearsToDisplay_);
    if (keyPath == kProviderKey) return platform::Value(provider_ != nullptr);
    if (keyPath == kRefreshTaskKey) return platform::Value(refreshTask_ != nullptr);
    return {};
}
