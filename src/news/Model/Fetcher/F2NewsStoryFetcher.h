#pragma once

#include <memory>
#include <string>

#include "src/news/Model/Requester/F2NewsStoryRequester.h"

class F2AsyncTask;
class F2NewsDownloadedFlagSetter;
class F2NewsMetricsRecorder;

// Fetches a story through the story requester; every delivered story (cached or live) is marked
// downloaded, and a story the user opened that the server sent is counted. A failed or cancelled
// fetch marks and counts nothing. Delivery on the main thread.
class F2NewsStoryFetcher : public std::enable_shared_from_this<F2NewsStoryFetcher> {
public:
    static constexpr const char* kStoryDownloadEvent = "NEWS_STORY_DOWNLOAD";

    // `metrics` may be none (nothing is counted).
    static std::shared_ptr<F2NewsStoryFetcher> create(std::shared_ptr<F2NewsStoryRequester> newsStoryRequester,
                                                      std::shared_ptr<F2NewsDownloadedFlagSetter> downloadedFlagSetter,
                                                      std::shared_ptr<F2NewsMetricsRecorder> metrics);
    F2NewsStoryFetcher(std::shared_ptr<F2NewsStoryRequester> newsStoryRequester,
                       std::shared_ptr<F2NewsDownloadedFlagSetter> downloadedFlagSetter,
                       std::shared_ptr<F2NewsMetricsRecorder> metrics);

    std::shared_ptr<F2AsyncTask> fetchStoryForSuid(const std::string& suid, bool force, bool isAutoDownload,
                                                   F2NewsStoryRequester::Success success, F2NewsStoryRequester::Failure fail);

    void logMetricsForStoryDownload(bool fromCache, bool isAutoDownload);

private:
    const std::shared_ptr<F2NewsStoryRequester> newsStoryRequester_;
    const std::shared_ptr<F2NewsDownloadedFlagSetter> downloadedFlagSetter_;
    const std::shared_ptr<F2NewsMetricsRecorder> metrics_;
};
