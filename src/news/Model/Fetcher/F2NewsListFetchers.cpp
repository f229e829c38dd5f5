/*
 * Two fetchers that each make a task, start a request whose handlers run through that task, and
 * return the task to the caller. The caller's blocks are reached only inside the task's execute,
 * which is what lets a cancel silence them.
 */
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/dataservices/Request/F2TransactionResponse.h"
#include "src/news/API/F2PrambleRequest.h"
#include "src/news/Model/Fetcher/F2NewsPageGroupFetcher.h"
#include "src/news/Model/Fetcher/F2NewsSortItemsFetcher.h"

// Here force comes before autoDownload; both are bool, so swapped arguments still compile.
std::shared_ptr<F2AsyncTask> F2NewsPageGroupFetcher::fetchPageForGroup(const std::string& group, bool force, bool autoDownload,
                                                                      F2NewsPageGroupRequester::Success success,
                                                                      F2NewsPageGroupRequester::Failure fail) {
    auto task = F2AsyncTaskBlock::task();
    pageGroupRequester_->requestPageForGroup(
        group, force, autoDownload,
        [task, success](const std::optional<std::string>& title, const std::vector<F2NewsPageHeader>& headers, bool fromCache,
                        platform::Date date) {
            // The inner block captures by reference, so it relies on execute running it before
            // returning or not at all.
            task->execute([&] {
                if (success) success(title, headers, fromCache, date);
            });
        },
        [task, fail](const platform::Error& error) {
            task->execute([&] {
                if (fail) fail(error);
            });
        });
    return task;
}

std::shared_ptr<F2AsyncTask> F2NewsSortItemsFetcher::fetchSortItemsForced(bool, Success success, Failure fail) {
    auto task = F2AsyncTaskBlock::task();
    F2PrambleRequest::getTickerListSortItemsWithCallback(
        [task, success, fail](const std::shared_ptr<F2TransactionResponse>& response,
                              const std::vector<std::shared_ptr<F2ListItem>>& items) {
            // The null test must stay first, since the other two read the response. With no
            // response the error gets an empty text and code -1; otherwise it takes the reply's
            // own message and code.
            if (!response || response->isConnectionError() || !response->isGood()) {
                platform::Error error(response ? response->errorMessage() : std::string(), response ? response->errorCode() : -1);
                task->execute([&] {
                    if (fail) fail(error);
                });
                return;
            }
            task->execute([&] {
                if (success) success(items, response->isFromCache());
            });
        });
    return task;
}
