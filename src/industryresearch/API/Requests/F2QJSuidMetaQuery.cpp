/*
 * Builds the JSON body of a "suidMetaRequest" from the story id and the chapter flag; an empty id
 * text still yields a body, an absent one doesn't.
 */
#include "src/industryresearch/API/Requests/F2QJSuidMetaQuery.h"

#include <json/value.h>

#include "src/industryresearch/API/F2QJRequestBuilder.h"

std::optional<std::string> F2QJSuidMetaQuery::requestData() const {
    if (!suid_) return std::nullopt;
    auto builder = F2QJRequestBuilder::builderForQJRequest("suidMetaRequest");
    builder.setValue(Json::Value(*suid_), "suid");
    builder.setValue(Json::Value(getChapter_), "getChapter");
    return builder.requestString();
}
