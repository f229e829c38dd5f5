/*
 * Declares a facade over two shared fetchers that uses their own callback types and answers every
 * request with a task. It adds no caching or thread handling; those stay with the layers below.
 */
#pragma once

#include <memory>
#include <string>

#include "src/economic/Model/Chart/F2ECOChartDataFetcher.h"
#include "src/economic/Model/F2ECOEventDetailFetcher.h"

// The one facade the release screens reach the event service and the release history through.
class F2ECOProvider {
public:
    // Either fetcher may be null; requests of that kind then return a task that never calls back.
    static std::shared_ptr<F2ECOProvider> initWithEventDetailFetcher(std::shared_ptr<F2ECOEventDetailFetcher> eventDetailFetcher,
                                                                     std::shared_ptr<F2ECOChartDataFetcher> chartDataFetcher);
    F2ECOProvider(std::shared_ptr<F2ECOEventDetailFetcher> eventDetailFetcher, std::shared_ptr<F2ECOChartDataFetcher> chartDataFetcher);

    // Unlike the chart request below, this one is not virtual, so a test has to supply its own
    // details through the fetcher.
    std::shared_ptr<F2AsyncTask> getEventDetailsForEventParameters(const F2ECOEventParameters& parameters, bool force,
                                                                   F2ECOEventDetailRequester::Success success,
                                                                   F2ECOEventDetailRequester::Fail fail);
    // Virtual so that a screen test can answer with chart data of its own.
    virtual std::shared_ptr<F2AsyncTask> getEcoChartDataForTicker(const std::string& ticker, const F2ECOChartParameters& params,
                                                                  bool force, F2ECOChartDataFetcher::Success success,
                                                                  F2ECOChartDataFetcher::Fail fail);
    // The class is meant to be derived from, and a virtual destructor lets a subclass be deleted
    // correctly through a pointer to this type.
    virtual ~F2ECOProvider();

    const std::shared_ptr<F2ECOEventDetailFetcher>& eventDetailFetcher() const { return eventDetailFetcher_; }
    const std::shared_ptr<F2ECOChartDataFetcher>& chartDataFetcher() const { return chartDataFetcher_; }

private:
    // Both pointers are const, so the fetchers stay the same for the provider's whole life.
    const std::shared_ptr<F2ECOEventDetailFetcher> eventDetailFetcher_;
    const std::shared_ptr<F2ECOChartDataFetcher> chartDataFetcher_;
};
