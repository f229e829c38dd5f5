#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/industryresearch/API/F2QJQuery.h"
class F2QJIndustry;
class F2QJRegion;
// The module layout of an industry in a region, kept three days; no body without both.
class F2QJLayoutQuery : public F2QJQuery {
public:
    static std::shared_ptr<F2QJLayoutQuery> initWithIndustry(std::shared_ptr<F2QJIndustry> industry,
                                                             std::shared_ptr<F2QJRegion> region,
                                                             std::shared_ptr<F2QJOfflineDataProvider> provider);
    F2QJLayoutQuery(std::shared_ptr<F2QJIndustry> industry, std::shared_ptr<F2QJRegion> region,
                    std::shared_ptr<F2QJOfflineDataProvider> provider);
    const std::shared_ptr<F2QJIndustry>& industry() const { return industry_; }
    const std::shared_ptr<F2QJRegion>& region() const { return region_; }
    std::optional<std::string> requestData() const override;
    double cacheTime() const override { return 259200; }
    std::string description() const override;

private:
    std::shared_ptr<F2QJIndustry> industry_;
    std::shared_ptr<F2QJRegion> region_;
};
