/*
 * Starts a most-read request and wraps the reply's headlines, with the time range asked for, into
 * a list for the caller.
 */
#include "src/news/Model/Fetcher/F2NewsMostReadHeadlineListFetcher.h"

#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListResponse.h"
#include "src/news/Model/Headlines/F2NewsMostReadHeadlineList.h"

// The task exists before the request so that both handlers can hold it.
std::shared_ptr<F2AsyncTask> F2NewsMostReadHeadlineListFetcher::fetchHeadlinesForTimeRange(
    MostReadNewsTimeRange timeRange, std::uint32_t headlineLimit, bool force, Success success,
    F2NewsHeadlinesRequester::Failure fail) {
    auto task = F2AsyncTaskBlock::task();
    mostReadRequester_->requestWithTimeRange(
        timeRange, headlineLimit, force,
        [task, timeRange, success](const std::shared_ptr<F2NewsHeadlineListResponse>& response, platform::Date date,
                                   bool fromCache) {
            task->execute([&] {
                // The range comes from the capture, not the reply. Building the list inside
                // execute means a dropped reply builds none.
                auto list = std::make_shared<F2NewsMostReadHeadlineList>(response->headlineList, timeRange);
                if (success) success(list, fromCache, date);
            });
        },
        [task, fail](const platform::Error& error) {
            task->execute([&] {
                if (fail) fail(error);
            });
        });
    return task;
}
