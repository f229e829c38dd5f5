#include "src/industryresearch/API/Requests/F2QJBulkSuidBitsRequest.h"

#include <json/value.h>

#include "src/foundation/logging/KXConsole.h"
#include "src/industryresearch/API/F2QJDataServiceDelegate.h"
#include "src/industryresearch/API/F2QJJsonReads.h"
#include "src/industryresearch/API/Requests/F2QJBulkSuidBitQuery.h"
#include "src/industryresearch/API/Requests/F2QJContentReads.h"
#include "src/industryresearch/Model/F2QJBit.h"

namespace R = F2QJJsonReads;

std::shared_ptr<F2QJBulkSuidBitsRequest> F2QJBulkSuidBitsRequest::initWithQuery(std::shared_ptr<F2QJBulkSuidBitQuery> query,
                                                         std::weak_ptr<F2QJDataServiceDelegate> delegate,
                                                         std::shared_ptr<Tarvo::Sender> sender) {
    return std::make_shared<F2QJBulkSuidBitsRequest>(std::move(query), std::move(delegate), std::move(sender));
}

void F2QJBulkSuidBitsRequest::responseData(const Json::Value& root, bool isOfflineData) {
    if (const auto error = responseErrorFromJson(root)) {
        failedWithError(*error);
        return;
    }
    F2QJDataServiceDelegate::List<F2QJBit> bits;
    for (const Json::Value& object : R::array(R::member(root, "bulkSuidBitResponse"), "bits"))
        bits.push_back(F2QJContentReads::bitFromJson(object));
    const auto query = this->query();
    call([bits, query](F2QJDataServiceDelegate& delegate) { delegate.didGetBulkSuidBits(bits, query); });
    if (!isOfflineData) storeOfflineResponse(root);
}
