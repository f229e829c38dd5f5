/*
 * Forwards video description requests to a requester that may be none, and exposes that requester
 * to callers.
 */
#pragma once

#include <memory>
#include <string>

#include "src/news/Model/Requester/F2NewsVideoDescriptionRequester.h"

// The provider's and the auto-downloader's way to a video description.
class F2NewsVideoFetcher {
public:
    static std::shared_ptr<F2NewsVideoFetcher> create(std::shared_ptr<F2NewsVideoDescriptionRequester> requester) {
        return std::make_shared<F2NewsVideoFetcher>(std::move(requester));
    }
    explicit F2NewsVideoFetcher(std::shared_ptr<F2NewsVideoDescriptionRequester> requester)
        : videoDescriptionRequester_(std::move(requester)) {}

    std::shared_ptr<F2AsyncTask> fetchVideoDescriptionForId(const std::string& videoId, bool force,
                                                            F2NewsVideoDescriptionRequester::Success success,
                                                            F2NewsVideoDescriptionRequester::Failure fail) {
        // Without a requester the task is null and neither callback runs, so a caller waiting for
        // an outcome must check the returned task.
        if (!videoDescriptionRequester_) return nullptr;
        return videoDescriptionRequester_->requestVideoDescriptionForId(videoId, force, std::move(success), std::move(fail));
    }

    // Returns a reference to the member; copy the pointer to keep the requester beyond the
    // fetcher's life.
    const std::shared_ptr<F2NewsVideoDescriptionRequester>& videoDescriptionRequester() const { return videoDescriptionRequester_; }

private:
    std::shared_ptr<F2NewsVideoDescriptionRequester> videoDescriptionRequester_;
};
