#pragma once

#include <memory>
#include <string>

#include "src/news/Model/Requester/F2NewsPageGroupRequester.h"

// Page groups on a task of its own: cancelling it drops both blocks while the request runs on.
class F2NewsPageGroupFetcher {
public:
    explicit F2NewsPageGroupFetcher(std::shared_ptr<F2NewsPageGroupRequester> requester)
        : pageGroupRequester_(std::move(requester)) {}
    std::shared_ptr<F2AsyncTask> fetchPageForGroup(const std::string& group, bool force, bool autoDownload,
                                                   F2NewsPageGroupRequester::Success success, F2NewsPageGroupRequester::Failure fail);

private:
    const std::shared_ptr<F2NewsPageGroupRequester> pageGroupRequester_;
};
