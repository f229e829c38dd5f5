/*
 * Passes a missed-headlines request straight to the requester and returns the requester's own
 * task, with no wrapper or state in between.
 */
#pragma once

#include <memory>

#include "src/news/Model/Requester/F2NewsMissedHeadlineListRequester.h"

// The missed list for the provider and the scheduled download: the requester, unchanged.
class F2NewsMissedHeadlineListFetcher {
public:
    // The requester is used unchecked and cannot be replaced later, so it must be present from the
    // start.
    explicit F2NewsMissedHeadlineListFetcher(std::shared_ptr<F2NewsMissedHeadlineListRequester> requester)
        : missedHeadlineListRequester_(std::move(requester)) {}

    // Count and offset are both unsigned 32-bit, count first; swapped arguments would compile.
    std::shared_ptr<F2AsyncTask> fetchHeadlinesWithNumResultsWanted(std::uint32_t numResultsWanted, std::uint32_t offset,
                                                                    bool force, F2NewsHeadlinesRequester::Success success,
                                                                    F2NewsHeadlinesRequester::Failure fail) {
        return missedHeadlineListRequester_->requestNewsMissedWithNumResultsWanted(numResultsWanted, offset, force,
                                                                                   std::move(success), std::move(fail));
    }

private:
    const std::shared_ptr<F2NewsMissedHeadlineListRequester> missedHeadlineListRequester_;
};
