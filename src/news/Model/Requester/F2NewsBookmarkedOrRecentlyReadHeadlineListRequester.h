#pragma once

#include "src/news/API/F2NewsBookmarkedOrRecentlyReadHeadlineListRequest.h"
#include "src/news/Model/Requester/F2NewsHeadlinesRequester.h"

// The bookmarked (0) and recently-read (1) lists. Another type fails at once with
// ("Invalid bookmark type", -1) and sends nothing.
class F2NewsBookmarkedOrRecentlyReadHeadlineListRequester : public F2NewsHeadlinesRequester {
public:
    static constexpr const char* kInvalidTypeDomain = "Invalid bookmark type";
    using F2NewsHeadlinesRequester::F2NewsHeadlinesRequester;

    std::shared_ptr<F2AsyncTask> requestNewsHeadlinesWithType(F2NewsBookmarkedOrRecentlyReadType type,
                                                              std::int32_t numResultsWanted, std::uint32_t offset, bool force,
                                                              Success success, Failure fail);
};
