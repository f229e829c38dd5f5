/*
 * Wraps the story requester so that each delivery first updates metrics and the downloaded flag
 * and then reaches the caller. Failures go to the caller's block untouched. The work is tied to
 * the fetcher only weakly, so a delivery outlives it.
 */
#include "src/news/Model/Fetcher/F2NewsStoryFetcher.h"

#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/FlagSetters/F2NewsDownloadedFlagSetter.h"
#include "src/news/Model/Fetcher/F2NewsMetricsRecorder.h"

// Shared ownership matters here: without it weak_from_this is empty, and deliveries would be
// neither counted nor marked.
std::shared_ptr<F2NewsStoryFetcher> F2NewsStoryFetcher::create(std::shared_ptr<F2NewsStoryRequester> newsStoryRequester,
                                                               std::shared_ptr<F2NewsDownloadedFlagSetter> downloadedFlagSetter,
                                                               std::shared_ptr<F2NewsMetricsRecorder> metrics) {
    return std::make_shared<F2NewsStoryFetcher>(std::move(newsStoryRequester), std::move(downloadedFlagSetter),
                                                std::move(metrics));
}

F2NewsStoryFetcher::F2NewsStoryFetcher(std::shared_ptr<F2NewsStoryRequester> newsStoryRequester,
                                       std::shared_ptr<F2NewsDownloadedFlagSetter> downloadedFlagSetter,
                                       std::shared_ptr<F2NewsMetricsRecorder> metrics)
    : newsStoryRequester_(std::move(newsStoryRequester)),
      downloadedFlagSetter_(std::move(downloadedFlagSetter)),
      metrics_(std::move(metrics)) {}

std::shared_ptr<F2AsyncTask> F2NewsStoryFetcher::fetchStoryForSuid(const std::string& suid, bool force, bool isAutoDownload,
                                                                   F2NewsStoryRequester::Success success,
                                                                   F2NewsStoryRequester::Failure fail) {
    // A weak reference keeps a pending request from holding the fetcher alive.
    std::weak_ptr<F2NewsStoryFetcher> weakSelf = weak_from_this();
    return newsStoryRequester_->requestStoryForSuid(
        suid, force, isAutoDownload,
        [weakSelf, suid, isAutoDownload, success](const std::shared_ptr<F2NewsStory>& story, bool fromCache, platform::Date date) {
            if (auto self = weakSelf.lock()) {
                self->logMetricsForStoryDownload(fromCache, isAutoDownload);
                // Marked before the caller's block runs, so that block already finds the story
                // recorded as downloaded.
                if (self->downloadedFlagSetter_) self->downloadedFlagSetter_->setDownloaded(true, suid);
            }
            // Outside the lock check on purpose: the caller gets the story even when the fetcher
            // is gone.
            if (success) success(story, fromCache, date);
        },
        std::move(fail));
}

void F2NewsStoryFetcher::logMetricsForStoryDownload(bool fromCache, bool isAutoDownload) {
    // Only a live story the user asked for counts: fromCache false with isAutoDownload false logs
    // both events, any other pair logs none.
    if (fromCache || isAutoDownload || !metrics_) return;
    metrics_->logEvent(kStoryDownloadEvent);
    metrics_->logUsageEvent(F2NewsMetricsRecorder::kNewsUsageType, kStoryDownloadEvent, std::nullopt);
}
