#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/news/Model/NewsEntities/F2NewsPage.h"
#include "src/news/Model/Requester/F2NewsRequestCycle.h"

class F2AsyncTask;
class F2DataRequester;

// Fetches news pages ("TopPageRequest") through the news request cycle. Errors: domain
// "failed to request headlines" with the data requester's code; a page without an id fails at
// once with ("Missing page id", -1) and sends nothing.
class F2NewsPageRequester {
public:
    static constexpr const char* kErrorDomain = "failed to request headlines";
    static constexpr const char* kMissingPageIdDomain = "Missing page id";

    using Success = std::function<void(const F2NewsPage& page, bool fromCache, platform::Date date)>;
    using Failure = std::function<void(const platform::Error& error)>;

    static std::shared_ptr<F2NewsPageRequester> create(std::shared_ptr<F2DataRequester> dataRequester,
                                                       F2NewsHeadlinesFromStories articleInfoFactory);
    F2NewsPageRequester(std::shared_ptr<F2DataRequester> dataRequester, F2NewsHeadlinesFromStories articleInfoFactory);

    std::shared_ptr<F2AsyncTask> requestNewsPageWithTicl(const std::string& ticl, bool isCustomPage, bool isAutoDownload,
                                                         bool force, Success success, Failure fail);

    F2NewsPage newsPageFromDictionary(const platform::Value& reply, bool isCustomPage) const;
    F2NewsSection newsSectionFromSectionDictionary(const platform::Value& section) const;

private:
    const std::shared_ptr<F2DataRequester> dataRequester_;
    const F2NewsHeadlinesFromStories articleInfoFactory_;
};
