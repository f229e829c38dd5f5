#pragma once

#include <memory>

#include "src/industryresearch/API/F2QJRequest.h"

class F2QJDashboardHierarchyQuery;
class F2QJSector;
class F2QJSqrl;
#include <cstdint>
// Reads "dashboardHierarchyResponse": the latest-analysis queries and the sections of sectors of
// industries. Sectors nest at most kMaxDepth levels; deeper ones are dropped (and logged). An
// industry without a known region is dropped, and so is a sub-sector left with nothing.
class F2QJDashboardHierarchyRequest : public F2QJRequest {
public:
    static std::shared_ptr<F2QJDashboardHierarchyRequest> initWithQuery(std::shared_ptr<F2QJDashboardHierarchyQuery> query,
                                                 std::weak_ptr<F2QJDataServiceDelegate> delegate,
                                                 std::shared_ptr<Tarvo::Sender> sender);
    F2QJDashboardHierarchyRequest(std::shared_ptr<F2QJQuery> query, std::weak_ptr<F2QJDataServiceDelegate> delegate,
                 std::shared_ptr<Tarvo::Sender> sender)
        : F2QJRequest(std::move(query), std::move(delegate), std::move(sender)) {}
    static constexpr int kMaxDepth = 32;

    static std::shared_ptr<F2QJSqrl> sqrlFromJson(const Json::Value& object);
    // `depth` is 1 for a top-level sector.
    static std::shared_ptr<F2QJSector> processSector(const Json::Value& object, int depth = 1);

protected:
    void responseData(const Json::Value& root, bool isOfflineData) override;
};
