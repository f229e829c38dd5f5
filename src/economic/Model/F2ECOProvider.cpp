/*
 * Forwards detail requests and chart requests to two independent fetchers. Each method checks only
 * the fetcher it uses, so a provider built with just one of them still serves that kind of
 * request.
 */
#include "src/economic/Model/F2ECOProvider.h"

#include "platform/foundation/Error.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/economic/Model/Chart/F2ECOChartParameters.h"
#include "src/economic/Model/F2ECOEventParameters.h"

std::shared_ptr<F2ECOProvider> F2ECOProvider::initWithEventDetailFetcher(std::shared_ptr<F2ECOEventDetailFetcher> eventDetailFetcher,
                                                                         std::shared_ptr<F2ECOChartDataFetcher> chartDataFetcher) {
    return std::make_shared<F2ECOProvider>(std::move(eventDetailFetcher), std::move(chartDataFetcher));
}

F2ECOProvider::F2ECOProvider(std::shared_ptr<F2ECOEventDetailFetcher> eventDetailFetcher,
                             std::shared_ptr<F2ECOChartDataFetcher> chartDataFetcher)
    : eventDetailFetcher_(std::move(eventDetailFetcher)), chartDataFetcher_(std::move(chartDataFetcher)) {}

F2ECOProvider::~F2ECOProvider() = default;

std::shared_ptr<F2AsyncTask> F2ECOProvider::getEventDetailsForEventParameters(const F2ECOEventParameters& parameters, bool force,
                                                                              F2ECOEventDetailRequester::Success success,
                                                                              F2ECOEventDetailRequester::Fail fail) {
    // Without a fetcher the caller still gets a task to hold or cancel, but neither callback runs.
    if (!eventDetailFetcher_) return F2AsyncTaskBlock::task();
    // The callbacks are this method's own copies and are not used again, so they can be moved on.
    return eventDetailFetcher_->fetchEventDetailsForEventParameters(parameters, force, std::move(success), std::move(fail));
}

std::shared_ptr<F2AsyncTask> F2ECOProvider::getEcoChartDataForTicker(const std::string& ticker, const F2ECOChartParameters& params,
                                                                     bool force, F2ECOChartDataFetcher::Success success,
                                                                     F2ECOChartDataFetcher::Fail fail) {
    if (!chartDataFetcher_) return F2AsyncTaskBlock::task();
    // The fetcher's task is handed back as it is, because it owns the delegate that receives the
    // answer: a caller that drops the task ends the chart fetch.
    return chartDataFetcher_->fetchEcoChartDataForTicker(ticker, params, force, std::move(success), std::move(fail));
}
