#include "src/industryresearch/API/Requests/F2QJIndustryListQuery.h"

#include "src/industryresearch/API/F2QJRequestBuilder.h"

std::optional<std::string> F2QJIndustryListQuery::requestData() const {
    return F2QJRequestBuilder::builderForQJRequest("industryListRequest").requestString();
}
