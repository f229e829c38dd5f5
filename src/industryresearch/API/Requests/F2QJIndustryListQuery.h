#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/industryresearch/API/F2QJQuery.h"

// The industry list: {"industryListRequest":{}}, kept three days.
class F2QJIndustryListQuery : public F2QJQuery {
public:
    static std::shared_ptr<F2QJIndustryListQuery> initWithOfflineDataProvider(std::shared_ptr<F2QJOfflineDataProvider> provider) {
        return std::make_shared<F2QJIndustryListQuery>(std::move(provider));
    }
    using F2QJQuery::F2QJQuery;
    std::optional<std::string> requestData() const override;
    double cacheTime() const override { return 259200; }
    std::string description() const override { return "F2QJIndustryListQuery"; }
};
