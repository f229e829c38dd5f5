/*
 * Declares a thin layer over the company-data requester that lets callers pass a whole ticker-list
 * item where the requester takes an id.
 */
#pragma once

#include <memory>

#include "src/news/Model/Requester/F2NewsCompanyDataRequester.h"

// A forward declaration is enough, as the item is taken by reference; the source file includes the
// full type.
class F2PrambleItem;

// The companies of a ticker list for the provider and the scheduled download.
class F2NewsPrambleListFetcher {
public:
    explicit F2NewsPrambleListFetcher(std::shared_ptr<F2NewsCompanyDataRequester> requester) : requester_(std::move(requester)) {}

    std::shared_ptr<F2AsyncTask> fetchCompanyDataForPrambleItem(const F2PrambleItem& item, int sortType, bool force,
                                                                F2NewsCompanyDataRequester::Success success,
                                                                F2NewsCompanyDataRequester::Failure fail);

private:
    const std::shared_ptr<F2NewsCompanyDataRequester> requester_;
};
