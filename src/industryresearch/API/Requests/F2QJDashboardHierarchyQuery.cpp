#include "src/industryresearch/API/Requests/F2QJDashboardHierarchyQuery.h"

#include "src/industryresearch/API/F2QJRequestBuilder.h"

std::optional<std::string> F2QJDashboardHierarchyQuery::requestData() const {
    return F2QJRequestBuilder::builderForQJRequest("dashboardHierarchyRequest").requestString();
}
