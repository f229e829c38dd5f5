#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/industryresearch/API/F2QJQuery.h"
class F2QJGrowth;
class F2QJIndustry;
class F2QJPeriod;
class F2QJRegion;
class F2QJView;
// The data of one grid view for an industry, region, period, peer group, growth and currency,
// kept one day; no body without an industry, a region, or a view id for the period and peer group.
class F2QJGridQuery : public F2QJQuery {
public:
    static std::shared_ptr<F2QJGridQuery> initWithIndustry(std::shared_ptr<F2QJIndustry> industry,
                                                           std::shared_ptr<F2QJRegion> region,
                                                           std::shared_ptr<F2QJView> view,
                                                           std::shared_ptr<F2QJPeriod> period,
                                                           std::optional<std::string> peerGroup,
                                                           std::shared_ptr<F2QJGrowth> growth,
                                                           std::optional<std::string> currency,
                                                           std::shared_ptr<F2QJOfflineDataProvider> provider);
    explicit F2QJGridQuery(std::shared_ptr<F2QJOfflineDataProvider> provider) : F2QJQuery(std::move(provider)) {}
    const std::shared_ptr<F2QJIndustry>& industry() const { return industry_; }
    const std::shared_ptr<F2QJRegion>& region() const { return region_; }
    const std::shared_ptr<F2QJView>& view() const { return view_; }
    const std::shared_ptr<F2QJPeriod>& period() const { return period_; }
    const std::optional<std::string>& peerGroup() const { return peerGroup_; }
    const std::shared_ptr<F2QJGrowth>& growth() const { return growth_; }
    const std::optional<std::string>& currency() const { return currency_; }
    void setCurrency(std::optional<std::string> currency) { currency_ = std::move(currency); }
    std::optional<std::string> requestData() const override;
    double cacheTime() const override { return 86400; }
    std::string description() const override { return "F2QJGridQuery"; }

private:
    std::shared_ptr<F2QJIndustry> industry_;
    std::shared_ptr<F2QJRegion> region_;
    std::shared_ptr<F2QJView> view_;
    std::shared_ptr<F2QJPeriod> period_;
    std::optional<std::string> peerGroup_;
    std::shared_ptr<F2QJGrowth> growth_;
    std::optional<std::string> currency_;
};
