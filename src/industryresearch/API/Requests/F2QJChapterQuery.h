#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/industryresearch/API/F2QJQuery.h"
class F2QJIndustry;
class F2QJRegion;
// The research chapters of an industry in a region (one chapter when an id is given), kept one day.
class F2QJChapterQuery : public F2QJQuery {
public:
    static std::shared_ptr<F2QJChapterQuery> initWithIndustry(std::shared_ptr<F2QJIndustry> industry,
                                                              std::shared_ptr<F2QJRegion> region,
                                                              std::optional<std::string> chapterId,
                                                              std::shared_ptr<F2QJOfflineDataProvider> provider);
    explicit F2QJChapterQuery(std::shared_ptr<F2QJOfflineDataProvider> provider) : F2QJQuery(std::move(provider)) {}
    const std::shared_ptr<F2QJIndustry>& industry() const { return industry_; }
    const std::shared_ptr<F2QJRegion>& region() const { return region_; }
    const std::optional<std::string>& chapterId() const { return chapterId_; }
    std::optional<std::string> requestData() const override;
    double cacheTime() const override { return 86400; }
    std::string description() const override { return "F2QJChapterQuery"; }

private:
    std::shared_ptr<F2QJIndustry> industry_;
    std::shared_ptr<F2QJRegion> region_;
    std::optional<std::string> chapterId_;
};
