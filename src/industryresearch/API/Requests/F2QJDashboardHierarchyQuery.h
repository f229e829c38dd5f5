#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/industryresearch/API/F2QJQuery.h"

// The dashboard hierarchy: {"dashboardHierarchyRequest":{}}, kept three days.
class F2QJDashboardHierarchyQuery : public F2QJQuery {
public:
    static std::shared_ptr<F2QJDashboardHierarchyQuery> initWithOfflineDataProvider(
        std::shared_ptr<F2QJOfflineDataProvider> provider) {
        return std::make_shared<F2QJDashboardHierarchyQuery>(std::move(provider));
    }
    using F2QJQuery::F2QJQuery;
    std::optional<std::string> requestData() const override;
    double cacheTime() const override { return 259200; }
    std::string description() const override { return "F2QJDashboardHierarchyQuery"; }
};
