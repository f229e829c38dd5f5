/*
 * Passes a bookmarked or recently-read request straight to the requester and returns the
 * requester's own task, adding no wrapper, thread hop or state of its own.
 */
#pragma once

#include <memory>

#include "src/news/Model/Requester/F2NewsBookmarkedOrRecentlyReadHeadlineListRequester.h"

// The bookmarked and recently-read lists for the provider and the scheduled download: the
// requester, unchanged.
class F2NewsBookmarkedOrRecentlyReadHeadlineListFetcher {
public:
    // The pointer is const and used without a check, so a requester must be given here and stays
    // for the fetcher's life.
    explicit F2NewsBookmarkedOrRecentlyReadHeadlineListFetcher(
        std::shared_ptr<F2NewsBookmarkedOrRecentlyReadHeadlineListRequester> requester)
        : requester_(std::move(requester)) {}

    std::shared_ptr<F2AsyncTask> fetchHeadlinesForType(F2NewsBookmarkedOrRecentlyReadType type, std::int32_t numResultsWanted,
                                                       std::uint32_t offset, bool force,
                                                       F2NewsHeadlinesRequester::Success success,
                                                       F2NewsHeadlinesRequester::Failure fail) {
        // Both blocks are moved on; they are empty in this frame afterwards.
        return requester_->requestNewsHeadlinesWithType(type, numResultsWanted, offset, force, std::move(success),
                                                        std::move(fail));
    }

private:
    const std::shared_ptr<F2NewsBookmarkedOrRecentlyReadHeadlineListRequester> requester_;
};
