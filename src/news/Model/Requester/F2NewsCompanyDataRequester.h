#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Error.h"

class F2AsyncTask;
class F2DataRequester;
class F2NewsCompanyData;
class F2NewsMarketDataLockListener;
class F2NewsSortedCompanyDataRequest;
namespace platform {
class Value;
}

// The companies of a ticker list with their prices. A live reply tells the lock listener whether
// the user holds the market-data lock; a cached one changes nothing. Errors: domain "failed to
// request headlines" with the data requester's code; no request: ("Attempt to send nil request",
// -1) before the call returns. Outcomes on the main thread.
class F2NewsCompanyDataRequester {
public:
    static constexpr const char* kErrorDomain = "failed to request headlines";
    static constexpr const char* kNilRequestDomain = "Attempt to send nil request";

    using Companies = std::vector<std::shared_ptr<F2NewsCompanyData>>;
    using Success = std::function<void(const Companies& companies, bool fromCache, platform::Date date)>;
    using Failure = std::function<void(const platform::Error& error)>;

    // The listener is held weakly and may be none.
    static std::shared_ptr<F2NewsCompanyDataRequester> create(std::shared_ptr<F2DataRequester> dataRequester,
                                                              std::weak_ptr<F2NewsMarketDataLockListener> marketDataLockManager);
    F2NewsCompanyDataRequester(std::shared_ptr<F2DataRequester> dataRequester,
                               std::weak_ptr<F2NewsMarketDataLockListener> marketDataLockManager);

    std::shared_ptr<F2AsyncTask> requestDataForPrambleId(const std::string& prambleId, int sortType, bool force,
                                                         Success success, Failure fail);
    std::shared_ptr<F2AsyncTask> request(const std::shared_ptr<F2NewsSortedCompanyDataRequest>& request, bool force,
                                         Success success, Failure fail);

    // None when the reply has no "SortedCompanyDataResponse"; entries without "parsekey" skipped.
    static std::optional<Companies> companyDataFromDictionary(const platform::Value& reply);
    static bool hasMarketDataLockFromDictionary(const platform::Value& reply);

    void setMarketDataLockManager(std::weak_ptr<F2NewsMarketDataLockListener> manager) {
        marketDataLockManager_ = std::move(manager);
    }

private:
    const std::shared_ptr<F2DataRequester> dataRequester_;
    std::weak_ptr<F2NewsMarketDataLockListener> marketDataLockManager_;
};
