#pragma once

#include <memory>

#include "src/events/Model/F2EVTSEventDetailFetcher.h"
#include "src/events/Model/F2EVTSEventListFetcher.h"

class F2AsyncTask;

// The one data entry point of the events calendar: every screen, the widget and other features'
// quote sections ask it. Outcomes come on the main thread, at most one per call, never after the
// handle was cancelled before the reply was read.
class F2EVTSProvider {
public:
    static std::shared_ptr<F2EVTSProvider> initWithEventListFetcher(std::shared_ptr<F2EVTSEventListFetcher> listFetcher,
                                                                    std::shared_ptr<F2EVTSEventDetailFetcher> detailsFetcher);
    F2EVTSProvider(std::shared_ptr<F2EVTSEventListFetcher> listFetcher, std::shared_ptr<F2EVTSEventDetailFetcher> detailsFetcher);

    std::shared_ptr<F2AsyncTask> getEventListForParameters(const F2EVTSEventListParameters& parameters, bool force,
                                                           F2EVTSGetEventListRequester::Success success,
                                                           F2EVTSGetEventListRequester::Fail fail);
    std::shared_ptr<F2AsyncTask> getEventDetailsForEventParameters(const F2EVTSEventParameters& parameters, bool force,
                                                                   F2EVTSEventDetailRequester::Success success,
                                                                   F2EVTSEventDetailRequester::Fail fail);

private:
    const std::shared_ptr<F2EVTSEventListFetcher> m_eventListFetcher;
    const std::shared_ptr<F2EVTSEventDetailFetcher> m_eventDetailsFetcher;
};
