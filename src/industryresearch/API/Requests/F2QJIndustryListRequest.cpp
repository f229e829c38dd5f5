#include "src/industryresearch/API/Requests/F2QJIndustryListRequest.h"

#include <json/value.h>

#include "src/foundation/logging/KXConsole.h"
#include "src/industryresearch/API/F2QJDataServiceDelegate.h"
#include "src/industryresearch/API/F2QJJsonReads.h"
#include "src/industryresearch/API/Requests/F2QJIndustryListQuery.h"
#include "src/industryresearch/Model/F2QJIndustry.h"
#include "src/industryresearch/Model/F2QJRegion.h"

namespace R = F2QJJsonReads;

std::shared_ptr<F2QJIndustryListRequest> F2QJIndustryListRequest::initWithQuery(std::shared_ptr<F2QJIndustryListQuery> query,
                                                         std::weak_ptr<F2QJDataServiceDelegate> delegate,
                                                         std::shared_ptr<Tarvo::Sender> sender) {
    return std::make_shared<F2QJIndustryListRequest>(std::move(query), std::move(delegate), std::move(sender));
}

void F2QJIndustryListRequest::responseData(const Json::Value& root, bool isOfflineData) {
    if (const auto error = responseErrorFromJson(root)) {
        failedWithError(*error);
        return;
    }
    F2QJDataServiceDelegate::List<F2QJIndustry> industries;
    for (const Json::Value& object : R::array(R::member(root, "industryListResponse"), "industries")) {
        auto industry = F2QJIndustry::initWithIndustryCode(R::text(object, "kqCode"), R::text(object, "name"));
        for (const Json::Value& code : R::array(object, "regions"))
            if (code.isString()) industry->addRegion(F2QJRegion::initWithRegionString(code.asString()));
        industries.push_back(std::move(industry));
    }
    const auto query = this->query();
    call([industries, query](F2QJDataServiceDelegate& delegate) { delegate.didGetIndustryList(industries, query); });
    if (!isOfflineData) storeOfflineResponse(root);
}
