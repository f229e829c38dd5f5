/*
 * Describes a lookup of one story's meta data: the factory fills in the id and the chapter flag,
 * and requestData() later turns them into the request body. The fields have no setters, so a query
 * keeps its values once made, and the reply handlers can read the story id back from it through
 * suid().
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/industryresearch/API/F2QJQuery.h"

// One story's meta data, with its chapter when asked, kept one day; no body without a story id.
class F2QJSuidMetaQuery : public F2QJQuery {
public:
    static std::shared_ptr<F2QJSuidMetaQuery> initWithSuid(std::optional<std::string> suid, bool getChapter,
                                                           std::shared_ptr<F2QJOfflineDataProvider> provider) {
        auto query = std::make_shared<F2QJSuidMetaQuery>(std::move(provider));
        query->suid_ = std::move(suid);
        query->getChapter_ = getChapter;
        return query;
    }
    explicit F2QJSuidMetaQuery(std::shared_ptr<F2QJOfflineDataProvider> provider) : F2QJQuery(std::move(provider)) {}
    const std::optional<std::string>& suid() const { return suid_; }
    bool getChapter() const { return getChapter_; }
    std::optional<std::string> requestData() const override;
    // In seconds: 24 * 60 * 60 = 86400.
    double cacheTime() const override { return 86400; }
    std::string description() const override { return "F2QJSuidMetaQuery"; }

private:
    std::optional<std::string> suid_;
    bool getChapter_ = false;
};
