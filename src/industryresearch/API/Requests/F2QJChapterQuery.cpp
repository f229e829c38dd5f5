#include "src/industryresearch/API/Requests/F2QJChapterQuery.h"

#include <json/value.h>

#include "src/industryresearch/API/F2QJRequestBuilder.h"
#include "src/industryresearch/Model/F2QJIndustry.h"
#include "src/industryresearch/Model/F2QJRegion.h"

std::shared_ptr<F2QJChapterQuery> F2QJChapterQuery::initWithIndustry(std::shared_ptr<F2QJIndustry> industry,
                                                                     std::shared_ptr<F2QJRegion> region,
                                                                     std::optional<std::string> chapterId,
                                                                     std::shared_ptr<F2QJOfflineDataProvider> provider) {
    auto query = std::make_shared<F2QJChapterQuery>(std::move(provider));
    query->industry_ = std::move(industry);
    query->region_ = std::move(region);
    query->chapterId_ = std::move(chapterId);
    return query;
}

std::optional<std::string> F2QJChapterQuery::requestData() const {
    if (!industry_ || !industry_->code() || !region_ || !region_->asString()) return std::nullopt;
    auto builder = F2QJRequestBuilder::builderForQJRequest("chaptersRequest");
    builder.setValue(Json::Value(*industry_->code()), "industry");
    builder.setValue(Json::Value(*region_->asString()), "region");
    if (chapterId_) builder.setValue(Json::Value(*chapterId_), "id");
    return builder.requestString();
}
