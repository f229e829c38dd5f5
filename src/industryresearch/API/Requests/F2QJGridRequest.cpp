#include "src/industryresearch/API/Requests/F2QJGridRequest.h"

#include <json/value.h>

#include "src/foundation/logging/KXConsole.h"
#include "src/industryresearch/API/F2QJDataServiceDelegate.h"
#include "src/industryresearch/API/F2QJJsonReads.h"
#include "src/industryresearch/API/F2QJQuery.h"
#include "src/industryresearch/API/Requests/F2QJGridQuery.h"
#include "src/industryresearch/Model/F2QJViewData.h"

namespace R = F2QJJsonReads;

std::shared_ptr<F2QJGridRequest> F2QJGridRequest::initWithQuery(std::shared_ptr<F2QJGridQuery> query,
                                                         std::weak_ptr<F2QJDataServiceDelegate> delegate,
                                                         std::shared_ptr<Tarvo::Sender> sender) {
    return std::make_shared<F2QJGridRequest>(std::move(query), std::move(delegate), std::move(sender));
}

void F2QJGridRequest::responseData(const Json::Value& root, bool isOfflineData) {
    const auto query = this->query();
    KXLOG_INFO(KXConsoleCategory::QJ, "Processing response for key: %s, isOffline: %d\n",
               query->requestString().value_or(""), isOfflineData ? 1 : 0);
    if (const auto error = responseErrorFromJson(root)) {
        failedWithError(*error);
        return;
    }
    const Json::Value& response = R::member(root, "viewDataResponse");
    if (response.isNull()) return;
    if (R::has(response, "returnCode")) {
        const std::int32_t code = R::integer(response, "returnCode");
        KXLOG_INFO(KXConsoleCategory::QJ, "F2QJGridRequest response: %d", code);
        if (code == kMarketDataLockCode) {
            call([query](F2QJDataServiceDelegate& delegate) { delegate.didGetGridResponseMarketDataLockRequiredForQuery(query); });
            return;
        }
    }
    auto data = F2QJViewData::initWithJsonValue(response);
    call([data, query, isOfflineData](F2QJDataServiceDelegate& delegate) { delegate.didGetGridData(data, query, isOfflineData); });
    if (!isOfflineData) storeOfflineResponse(root);
}
