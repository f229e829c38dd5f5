/*
 * Reduces a ticker-list item to its code and requests the company data for it; an item without a
 * code is requested with an empty id.
 */
#include "src/news/Model/Fetcher/F2NewsPrambleListFetcher.h"

#include "src/dataservices/Pramble/F2PrambleItem.h"

std::shared_ptr<F2AsyncTask> F2NewsPrambleListFetcher::fetchCompanyDataForPrambleItem(
    const F2PrambleItem& item, int sortType, bool force, F2NewsCompanyDataRequester::Success success,
    F2NewsCompanyDataRequester::Failure fail) {
    return requester_->requestDataForPrambleId(item.code().value_or(""), sortType, force, std::move(success), std::move(fail));
}
