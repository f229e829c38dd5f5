#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/news/Model/NewsEntities/F2NewsSection.h"
#include "src/news/Model/NewsEntities/F2NewsSectionCriterion.h"
#include "src/news/Model/Requester/F2NewsRequestCycle.h"

class F2AsyncTask;
class F2DataRequester;

// Fetches one section ("SectionRequest") through the news request cycle; errors as for pages. A
// criterion without a page id or a content type fails at once with code -1 ("Missing section page
// id", "Missing section content type").
class F2NewsSectionRequester {
public:
    static constexpr const char* kErrorDomain = "failed to request headlines";
    static constexpr const char* kMissingPageIdDomain = "Missing section page id";
    static constexpr const char* kMissingContentTypeDomain = "Missing section content type";

    using Success = std::function<void(const F2NewsSection& section, bool fromCache, platform::Date date)>;
    using Failure = std::function<void(const platform::Error& error)>;

    static std::shared_ptr<F2NewsSectionRequester> create(std::shared_ptr<F2DataRequester> dataRequester,
                                                          F2NewsHeadlinesFromStories articleInfoFactory);
    F2NewsSectionRequester(std::shared_ptr<F2DataRequester> dataRequester, F2NewsHeadlinesFromStories articleInfoFactory);

    std::shared_ptr<F2AsyncTask> requestNewsSectionWithCriterion(const F2NewsSectionCriterion& criterion,
                                                                 bool isAutoDownload, bool force, Success success,
                                                                 Failure fail);

    F2NewsSection newsSectionFromDictionary(const platform::Value& reply, const F2NewsSectionCriterion& criterion) const;

private:
    const std::shared_ptr<F2DataRequester> dataRequester_;
    const F2NewsHeadlinesFromStories articleInfoFactory_;
};
