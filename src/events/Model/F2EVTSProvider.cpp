/*
 * Passes list queries to one fetcher and single-event queries to the other, and returns the task
 * that fetcher hands back. It holds nothing but the two pointers, so what a query yields, and
 * whether force matters, is decided in the fetchers.
 */
#include "src/events/Model/F2EVTSProvider.h"

#include "src/dataservices/Request/F2AsyncTask.h"

std::shared_ptr<F2EVTSProvider> F2EVTSProvider::initWithEventListFetcher(std::shared_ptr<F2EVTSEventListFetcher> listFetcher,
                                                                         std::shared_ptr<F2EVTSEventDetailFetcher> detailsFetcher) {
    return std::make_shared<F2EVTSProvider>(std::move(listFetcher), std::move(detailsFetcher));
}

// Both fetchers must be non-null, since the two calls below dereference them without a check. The
// members are const, so a provider keeps the same pair for life.
F2EVTSProvider::F2EVTSProvider(std::shared_ptr<F2EVTSEventListFetcher> listFetcher, std::shared_ptr<F2EVTSEventDetailFetcher> detailsFetcher)
    : m_eventListFetcher(std::move(listFetcher)), m_eventDetailsFetcher(std::move(detailsFetcher)) {}

std::shared_ptr<F2AsyncTask> F2EVTSProvider::getEventListForParameters(const F2EVTSEventListParameters& parameters, bool force,
                                                                       F2EVTSGetEventListRequester::Success success,
                                                                       F2EVTSGetEventListRequester::Fail fail) {
    // The callbacks are moved on and must not be used here afterwards; the returned task is the
    // caller's handle for cancelling.
    return m_eventListFetcher->fetchEventListForParameters(parameters, force, std::move(success), std::move(fail));
}

std::shared_ptr<F2AsyncTask> F2EVTSProvider::getEventDetailsForEventParameters(const F2EVTSEventParameters& parameters, bool force,
                                                                               F2EVTSEventDetailRequester::Success success,
                                                                               F2EVTSEventDetailRequester::Fail fail) {
    return m_eventDetailsFetcher->fetchEventDetailsForEventParameters(parameters, force, std::move(success), std::move(fail));
}
