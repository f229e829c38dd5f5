/*
 * Runs a research search as one transaction and lets it have at most one outcome. The request is
 * built on the calling thread and started from a low-priority queue. The transport's callback then
 * picks the live or the cached reply, converts its summaries into headlines and moves to the main
 * thread, where the task runs success or failure. The closures hold the task, request and factory
 * themselves and never reach back into the requester.
 */
#include "src/research/Model/F2ResearchHeadlineListRequester.h"

#include "platform/dispatch/Queue.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/Converters/F2NewsArticleSummaryToArticleInfoConverter.h"
#include "src/news/Model/Converters/F2ResearchHeaderFactory.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListResponse.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/Model/OldNews/F2NewsArticleSummary.h"
#include "src/news/Model/Requester/F2NewsTransactionManagerRequester.h"
#include "src/news/news/NewsHeadlinesRequest.h"
#include "src/transport/appframe/CocoaTransactionBlockCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionResult.h"

namespace {

// Runs `block` on the main thread: at once there, else queued.
void onMainThread(std::function<void()> block) {
    // Already on the main thread, the outcome runs before the transport's callback returns; from
    // another thread it runs later, so the block must own what it uses.
    if (platform::dispatch::Queue::main()->isCurrent())
        block();
    else
        platform::dispatch::Queue::main()->async(std::move(block));
}

}  // namespace

std::shared_ptr<F2ResearchHeadlineListRequester> F2ResearchHeadlineListRequester::initWithTransactionManager(
    TransactionManager* manager, std::shared_ptr<F2ResearchHeaderFactory> articleInfoFactory) {
    return std::make_shared<F2ResearchHeadlineListRequester>(manager, std::move(articleInfoFactory));
}

F2ResearchHeadlineListRequester::F2ResearchHeadlineListRequester(TransactionManager* manager,
                                                                 std::shared_ptr<F2ResearchHeaderFactory> articleInfoFactory)
    : manager_(manager), articleInfoFactory_(std::move(articleInfoFactory)) {}

// Static because the fetcher reports the same error when it is handed parameters of the wrong
// type, without a search having started.
platform::Error F2ResearchHeadlineListRequester::failureError() {
    return platform::Error(F2NewsTransactionManagerRequester::kErrorDomain, kFailedCode,
                           platform::Value::dictionary({{"Reason", kFailureReason}}));
}

std::shared_ptr<F2AsyncTaskBlock> F2ResearchHeadlineListRequester::requestNewsResearchWithSearchParameters(
    const F2NewsSearchParameters& parameters, std::uint32_t numResultsWanted, bool force, Success success, Failure fail) {
    auto task = F2AsyncTaskBlock::task();
    // One complete result settles the search; anything after it is dropped.
    auto settled = std::make_shared<bool>(false);
    // The parameters are read only here, before the method returns. The closures below keep the
    // finished request instead, so the caller's object need not outlive the call.
    const auto listId = F2NewsArticleListId::F2ArticleListIdForResearchParameters(&parameters);
    std::shared_ptr<Request> request = F2::News::NewsHeadlinesRequest::createMultiSearchRequest(
        F2::News::RSE, F2::News::NewsHeadlinesRequest::queryFromQueryDictionary(F2NewsArticleListId::F2ArticleListIdQuery(listId)), numResultsWanted);
    // Held weakly: a result may wait on the main queue after the session's managers have gone.
    const std::weak_ptr<TransactionManager> weakManager =
        manager_ ? manager_->weak_from_this() : std::weak_ptr<TransactionManager>();
    // Copied for this search: a factory set while it is under way applies to later searches only.
    const auto factory = articleInfoFactory_;

    // Shared by the callback and the path without a manager, so both failures go through the task
    // and a cancelled search stays silent.
    const auto failSearch = [task, fail] {
        task->execute([&] {
            if (fail) fail(failureError());
        });
    };
    auto callback = CocoaTransactionBlockCallback::create(
        [task, settled, request, weakManager, factory, success, failSearch](std::shared_ptr<CocoaTransactionResult> cocoa) {
            // Only the complete result settles the search. A gateway that stops answering ends in the
            // transport's own time-out, an error result like any other, so the cached reply of the
            // same search is still offered then.
            const auto result = cocoa ? cocoa->getTransactionResult() : nullptr;
            // A partial result returns here with the flag still false, so the complete one that
            // follows is still taken. A second complete result finds the flag true and is ignored.
            if (!result || !result->getComplete() || *settled) return;
            *settled = true;
            std::shared_ptr<Response> response;
            bool fromCache = false;
            // With error code 0 the reply and its cache flag come from the result. With any other
            // code the cache is asked for the same request, and a reply found there is reported to
            // success with fromCache true.
            if (result->getErrorCode() != 0) {
                const auto manager = weakManager.lock();
                response = manager ? manager->getCachedResponse(request) : nullptr;
                fromCache = true;
            } else {
                response = result->getResponse();
                fromCache = result->getFromCache();
            }
            const auto headlines = std::dynamic_pointer_cast<F2::News::NewsHeadlinesResponse>(response);
            // One test covers several cases, since casting a null pointer gives null: nothing
            // cached, the manager already gone, or a reply of another type.
            if (!headlines) {
                onMainThread(failSearch);
                return;
            }
            const F2NewsArticleSummaryToArticleInfoConverter converter(factory);
            std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> articles;
            // Null summaries are skipped, so the list can be shorter than the reply. A reply
            // without headlines still counts as success, with an empty list.
            for (const auto& summary : headlines->headlines)
                if (summary) articles.push_back(converter.articleInfoFromArticleSummary(*summary));
            const auto list = std::make_shared<F2NewsHeadlineListResponse>(std::move(articles), headlines->sqrl);
            const platform::Date updated{static_cast<double>(headlines->getUpdateTime())};
            onMainThread([task, list, updated, fromCache, success] {
                task->execute([&] {
                    if (success) success(list, updated, fromCache);
                });
            });
        },
        true);

    // Without a manager the failure is queued, so a caller on the main thread receives the task,
    // and can cancel it, before the failure runs.
    if (!manager_) {
        platform::dispatch::Queue::main()->async(failSearch);
        return task;
    }
    // Starting from a background queue keeps the caller from waiting on the transaction's start.
    // The force flag is passed inverted: force true gives false as the third argument.
    platform::dispatch::Queue::global(platform::dispatch::Priority::Low)->async([weakManager, request, callback, force] {
        if (const auto manager = weakManager.lock()) manager->startTransaction(request, callback, !force, true, false, true, 3000);
    });
    return task;
}
