/*
 * Passes section requests straight to the section requester and hands back the requester's own
 * task, adding no caching, threading or state.
 */
#pragma once

#include <memory>

#include "src/news/Model/Requester/F2NewsSectionRequester.h"

// What the provider and the scheduled download call for sections: the requester, unchanged.
class F2NewsSectionFetcher {
public:
    // The requester must not be none, because the fetch calls it without a check.
    explicit F2NewsSectionFetcher(std::shared_ptr<F2NewsSectionRequester> requester)
        : newsSectionRequester_(std::move(requester)) {}
    std::shared_ptr<F2AsyncTask> fetchNewsSectionWithCriterion(const F2NewsSectionCriterion& criterion, bool isAutoDownload,
                                                               bool force, F2NewsSectionRequester::Success success,
                                                               F2NewsSectionRequester::Failure fail) {
        // Both callbacks are moved on, so the fetcher keeps no hold on what they capture.
        return newsSectionRequester_->requestNewsSectionWithCriterion(criterion, isAutoDownload, force, std::move(success),
                                                                      std::move(fail));
    }

private:
    const std::shared_ptr<F2NewsSectionRequester> newsSectionRequester_;
};
