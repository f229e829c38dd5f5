#include "src/industryresearch/API/Requests/F2QJGridQuery.h"

#include <json/value.h>

#include "src/industryresearch/API/F2QJRequestBuilder.h"
#include "src/industryresearch/Model/F2QJGrowth.h"
#include "src/industryresearch/Model/F2QJIndustry.h"
#include "src/industryresearch/Model/F2QJPeriod.h"
#include "src/industryresearch/Model/F2QJRegion.h"
#include "src/industryresearch/Model/F2QJView.h"

std::shared_ptr<F2QJGridQuery> F2QJGridQuery::initWithIndustry(
    std::shared_ptr<F2QJIndustry> industry, std::shared_ptr<F2QJRegion> region, std::shared_ptr<F2QJView> view,
    std::shared_ptr<F2QJPeriod> period, std::optional<std::string> peerGroup, std::shared_ptr<F2QJGrowth> growth,
    std::optional<std::string> currency, std::shared_ptr<F2QJOfflineDataProvider> provider) {
    auto query = std::make_shared<F2QJGridQuery>(std::move(provider));
    query->industry_ = std::move(industry);
    query->region_ = std::move(region);
    query->view_ = std::move(view);
    query->period_ = std::move(period);
    query->peerGroup_ = std::move(peerGroup);
    query->growth_ = std::move(growth);
    query->currency_ = std::move(currency);
    return query;
}

std::optional<std::string> F2QJGridQuery::requestData() const {
    if (!industry_ || !industry_->code() || !region_ || !region_->asString() || !view_ || !period_) return std::nullopt;
    const auto viewId = view_->viewIdForPeriod(*period_, peerGroup_);
    if (!viewId) return std::nullopt;
    Json::Value parameters(Json::objectValue);
    parameters["industry"] = *industry_->code();
    parameters["region"] = *region_->asString();
    parameters["id"] = *viewId;
    parameters["periodType"] = period_->periodType();
    parameters["viewType"] = view_->viewType().value_or("");
    parameters["growth"] = growth_ ? growth_->growthId() : std::string();
    if (currency_) parameters["currency"] = *currency_;
    parameters["periodCount"] = Json::Value(static_cast<Json::Int64>(period_->periodCount().value_or(0)));
    if (!view_->columnOverrides().empty()) {
        Json::Value overrides(Json::arrayValue);
        for (const auto& entry : view_->columnOverrides()) {
            Json::Value object(Json::objectValue);
            for (const auto& [key, value] : entry) object[key] = value;
            overrides.append(object);
        }
        parameters["viewColumnOverride"] = overrides;
    }
    auto builder = F2QJRequestBuilder::builderForQJRequest("viewDataRequest");
    builder.setValue(parameters, "viewParameters");
    return builder.requestString();
}
