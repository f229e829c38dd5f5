#include "src/industryresearch/API/Requests/F2QJBulkSuidBitQuery.h"

#include <json/value.h>

#include "src/industryresearch/API/F2QJRequestBuilder.h"

std::optional<std::string> F2QJBulkSuidBitQuery::requestData() const {
    if (suids_.empty()) return std::nullopt;
    Json::Value list(Json::arrayValue);
    for (const auto& suid : suids_) list.append(suid);
    auto builder = F2QJRequestBuilder::builderForQJRequest("bulkSuidBitRequest");
    builder.setValue(list, "suid");
    return builder.requestString();
}
