#include "src/industryresearch/API/Requests/F2QJLayoutQuery.h"

#include <json/value.h>

#include "src/industryresearch/API/F2QJRequestBuilder.h"
#include "src/industryresearch/Model/F2QJIndustry.h"
#include "src/industryresearch/Model/F2QJRegion.h"

std::shared_ptr<F2QJLayoutQuery> F2QJLayoutQuery::initWithIndustry(std::shared_ptr<F2QJIndustry> industry,
                                                                   std::shared_ptr<F2QJRegion> region,
                                                                   std::shared_ptr<F2QJOfflineDataProvider> provider) {
    return std::make_shared<F2QJLayoutQuery>(std::move(industry), std::move(region), std::move(provider));
}

F2QJLayoutQuery::F2QJLayoutQuery(std::shared_ptr<F2QJIndustry> industry, std::shared_ptr<F2QJRegion> region,
                                 std::shared_ptr<F2QJOfflineDataProvider> provider)
    : F2QJQuery(std::move(provider)), industry_(std::move(industry)), region_(std::move(region)) {}

std::optional<std::string> F2QJLayoutQuery::requestData() const {
    if (!industry_ || !industry_->code() || !region_ || !region_->asString()) return std::nullopt;
    auto builder = F2QJRequestBuilder::builderForQJRequest("layoutRequest");
    builder.setValue(Json::Value(*industry_->code()), "industry");
    builder.setValue(Json::Value(*region_->asString()), "region");
    return builder.requestString();
}

std::string F2QJLayoutQuery::description() const {
    return "F2QJLayoutQuery " + (industry_ ? industry_->code().value_or("") : std::string()) + " " +
           (region_ ? region_->asString().value_or("") : std::string());
}
