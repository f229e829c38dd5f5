/*
 * Hands a page request to the requester and returns the requester's own task, keeping nothing but
 * the requester.
 */
#pragma once

#include <memory>

#include "src/news/Model/Requester/F2NewsPageRequester.h"

// What the provider and the scheduled download call for pages: the requester, unchanged.
class F2NewsPageFetcher {
public:
    explicit F2NewsPageFetcher(std::shared_ptr<F2NewsPageRequester> requester) : newsPageRequester_(std::move(requester)) {}
    // Three bools stand in a row, custom page, auto download, then force, so a wrong order at a
    // call compiles without complaint.
    std::shared_ptr<F2AsyncTask> fetchNewsPageWithTicl(const std::string& ticl, bool isCustomPage, bool isAutoDownload,
                                                       bool force, F2NewsPageRequester::Success success,
                                                       F2NewsPageRequester::Failure fail) {
        return newsPageRequester_->requestNewsPageWithTicl(ticl, isCustomPage, isAutoDownload, force, std::move(success),
                                                           std::move(fail));
    }

private:
    const std::shared_ptr<F2NewsPageRequester> newsPageRequester_;
};
