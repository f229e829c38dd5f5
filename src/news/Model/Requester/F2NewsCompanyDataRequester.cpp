/*
 * Fetches the companies of a list and turns the reply into company objects plus a flag for the
 * market-data lock. Both public entry points meet in request(), which runs the cycle, parses the
 * reply with two static helpers and then moves to the main thread. There the lock listener is told
 * first and the success callback runs after it. The callbacks capture copies and never the
 * requester itself, so a running request doesn't depend on the requester staying alive.
 */
#include "src/news/Model/Requester/F2NewsCompanyDataRequester.h"

#include "platform/foundation/Value.h"
#include "src/news/API/F2NewsSortedCompanyDataRequest.h"
#include "src/news/Model/NewsEntities/F2NewsCompanyData.h"
#include "src/news/Model/Requester/F2NewsMarketDataLockListener.h"
#include "src/news/Model/Requester/F2NewsRequestCycle.h"
#include "src/uihelpers/core/Utility/F2Parsekey.h"

namespace {

std::string companyText(const platform::Value& value) {
    const std::string* text = value.string();
    return text ? *text : std::string();
}

// Keeps a missing price apart from a price of zero: 0 gives 0.0, while text or an absent value
// gives none. Whole numbers are read through intValue() and widened, so 12 becomes 12.0.
std::optional<double> companyNumber(const platform::Value& value) {
    if (!value.isNumber()) return std::nullopt;
    return value.isInteger() ? static_cast<double>(value.intValue()) : value.doubleValue();
}

}  // namespace

std::shared_ptr<F2NewsCompanyDataRequester> F2NewsCompanyDataRequester::create(
    std::shared_ptr<F2DataRequester> dataRequester, std::weak_ptr<F2NewsMarketDataLockListener> marketDataLockManager) {
    return std::make_shared<F2NewsCompanyDataRequester>(std::move(dataRequester), std::move(marketDataLockManager));
}

F2NewsCompanyDataRequester::F2NewsCompanyDataRequester(std::shared_ptr<F2DataRequester> dataRequester,
                                                       std::weak_ptr<F2NewsMarketDataLockListener> marketDataLockManager)
    : dataRequester_(std::move(dataRequester)), marketDataLockManager_(std::move(marketDataLockManager)) {}

std::shared_ptr<F2AsyncTask> F2NewsCompanyDataRequester::requestDataForPrambleId(const std::string& prambleId, int sortType,
                                                                                 bool force, Success success, Failure fail) {
    // No null check is needed here: request() answers a null from create() with the nil-request
    // failure.
    return request(F2NewsSortedCompanyDataRequest::create(prambleId, sortType), force, std::move(success), std::move(fail));
}

std::shared_ptr<F2AsyncTask> F2NewsCompanyDataRequester::request(const std::shared_ptr<F2NewsSortedCompanyDataRequest>& request,
                                                                 bool force, Success success, Failure fail) {
    if (!request) return F2NewsRequestCycle::failAtOnce(platform::Error(kNilRequestDomain, -1), fail);
    // The copy lets the callback capture the weak pointer instead of this. A listener set later
    // through setMarketDataLockManager() therefore affects only requests started after it, not one
    // already running.
    auto lockManager = marketDataLockManager_;
    return F2NewsRequestCycle::run(
        dataRequester_, request, force,
        [lockManager, success](const platform::Value& reply, platform::Date date, bool fromCache) {
            // A reply without the response object is not a failure here: it reaches success as an
            // empty list.
            auto companies = companyDataFromDictionary(reply).value_or(Companies{});
            const bool hasLock = hasMarketDataLockFromDictionary(reply);
            F2NewsRequestCycle::onMain([lockManager, success, companies = std::move(companies), hasLock, fromCache, date] {
                if (!fromCache) {
                    // The weak pointer is locked only now, on the main thread, so a listener that
                    // went away while the request ran is skipped and success still runs.
                    if (auto manager = lockManager.lock()) {
                        if (hasLock) manager->setLockStatusToAcquired();
                        else manager->marketDataLockRequired();
                    }
                }
                if (success) success(companies, fromCache, date);
            });
        },
        [fail](const std::string&, int code) {
            platform::Error error(kErrorDomain, code);
            F2NewsRequestCycle::onMain([fail, error] {
                if (fail) fail(error);
            });
        });
}

std::optional<F2NewsCompanyDataRequester::Companies> F2NewsCompanyDataRequester::companyDataFromDictionary(
    const platform::Value& reply) {
    if (!reply.contains("SortedCompanyDataResponse")) return std::nullopt;
    Companies companies;
    const auto* rows = reply["SortedCompanyDataResponse"]["companyData"].arrayPtr();
    // A response object without a company array gives an empty list, whereas a reply without the
    // response object gives none above. request() treats the two alike, but other callers can tell
    // them apart.
    if (!rows) return companies;
    companies.reserve(rows->size());
    for (const auto& row : *rows) {
        const std::string* parsekey = row["parsekey"].string();
        // The parsekey is the one field a row must have. With three rows of which one lacks it,
        // two companies come back in reply order; a row lacking only its name or prices is kept,
        // with empty text or no number in those places.
        if (!parsekey) continue;
        const platform::Value& market = row["marketData"];
        companies.push_back(std::make_shared<F2NewsCompanyData>(
            F2Parsekey::parsekeyWithString(*parsekey), companyText(row["name"]), companyText(row["newsTicker"]),
            companyNumber(market["lastPrice"]), companyNumber(market["changeOnDay"]), companyNumber(market["changeOnDayPercent"])));
    }
    return companies;
}

bool F2NewsCompanyDataRequester::hasMarketDataLockFromDictionary(const platform::Value& reply) {
    const platform::Value& lock = reply["SortedCompanyDataResponse"]["hasMarketDataLock"];
    // Only a boolean true counts as holding the lock. An absent flag or one of another type reads
    // as false, which on a live reply leads to marketDataLockRequired().
    return lock.isBool() && lock.boolValue();
}
