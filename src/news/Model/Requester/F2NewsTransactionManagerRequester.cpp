/*
 * Sends a request through the transaction manager and translates its completed result into exactly
 * one of the caller's two blocks, run through the returned task. The start is queued on a
 * low-priority global queue, while the callback built beforehand interprets the result: an error
 * code first tries the manager's cached reply, and a clean result must carry a reply object. The
 * manager is held weakly across both asynchronous steps, so queued work does not keep it alive.
 */
#include "src/news/Model/Requester/F2NewsTransactionManagerRequester.h"

#include "platform/dispatch/Queue.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/appframe/CocoaTransactionBlockCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionResult.h"

std::shared_ptr<F2NewsTransactionManagerRequester> F2NewsTransactionManagerRequester::create(
    TransactionManager* transactionManager) {
    return std::make_shared<F2NewsTransactionManagerRequester>(transactionManager);
}

F2NewsTransactionManagerRequester::F2NewsTransactionManagerRequester(TransactionManager* transactionManager)
    : transactionManager_(transactionManager) {}

// The given code says which case failed, while the transaction's own code goes into the info. A
// transaction that failed with 7 and had no cached reply thus becomes code 2, with 7 under
// kTransactionErrorCodeKey.
platform::Error F2NewsTransactionManagerRequester::errorFromTransactionResult(const TransactionResult& result, int code) {
    auto info = platform::Value::dictionary();
    info[platform::Error::kLocalizedDescriptionKey] = result.getErrorMessage();
    info[kTransactionErrorCodeKey] = result.getErrorCode();
    return platform::Error(kErrorDomain, code, std::move(info));
}

std::shared_ptr<F2AsyncTask> F2NewsTransactionManagerRequester::execute(const std::shared_ptr<Request>& request, bool force,
                                                                        Success success, Failure fail) {
    auto task = F2AsyncTaskBlock::task();
    if (!request || !transactionManager_) {
        // Nothing to send, or no transaction layer to send it (a session without one): say so
        // rather than leave the task pending for ever.
        auto info = platform::Value::dictionary();
        info[platform::Error::kLocalizedDescriptionKey] = "No transaction layer";
        // A missing request takes precedence: when the manager is missing too, the caller still
        // gets the nil-request domain, without the description.
        const platform::Error error =
            request ? platform::Error(kErrorDomain, -1, std::move(info)) : platform::Error(kNilRequestDomain, -1);
        auto deliver = [task, fail, error] {
            task->execute([&] {
                if (fail) fail(error);
            });
        };
        auto main = platform::dispatch::Queue::main();
        // On the main thread the failure block runs before this method returns, so the caller does
        // not hold the task yet. From another thread it is queued and may run after the return.
        if (main->isCurrent()) deliver();
        else main->async(deliver);
        return task;
    }
    // Held weakly: a result may wait on the main queue after the session's managers have gone.
    const std::weak_ptr<TransactionManager> weakManager = transactionManager_->weak_from_this();
    auto callback = CocoaTransactionBlockCallback::create(
        [task, success, fail, weakManager](std::shared_ptr<CocoaTransactionResult> cocoaResult) {
            std::shared_ptr<TransactionResult> result = cocoaResult ? cocoaResult->getTransactionResult() : nullptr;
            // A missing or incomplete result calls neither block; the task stays open for a later,
            // complete one.
            if (!result || !result->getComplete()) return;
            if (result->getErrorCode() != 0) {
                const auto manager = weakManager.lock();
                // The cache is consulted only after a failure. If the manager has gone, the lock
                // gives null and the result takes the error path like one with nothing cached.
                std::shared_ptr<Response> cached = manager ? manager->getCachedResponse(result->getRequest()) : nullptr;
                if (cached) {
                    task->execute([&] {
                        // The flag is a fixed true, because the reply comes from the cache lookup;
                        // the result passed along is still the failed one, with its error code.
                        if (success) success(cached, result, true);
                    });
                } else {
                    task->execute([&] {
                        if (fail) fail(errorFromTransactionResult(*result, 2));
                    });
                    KXLOG_WARN(KXConsoleCategory::NEWS, "F2NewsFetcher transactionResult error code: %i message: %s", result->getErrorCode(),
                               result->getErrorMessage().c_str());
                }
                return;
            }
            // With error code 0 the reply is handed over as it is, and the result itself says
            // whether it came from the cache.
            if (auto response = result->getResponse()) {
                task->execute([&] {
                    if (success) success(response, result, result->getFromCache());
                });
                return;
            }
            // Reached when the transaction reports no error but its reply is null. The reply's
            // type is not checked here, whatever the log line names.
            task->execute([&] {
                if (fail) fail(platform::Error(kErrorDomain, 3));
            });
            KXLOG_ERROR(KXConsoleCategory::NEWS, "F2NewsFetcher transactionResult was expected to be of type NewsHeadlinesResponse");
        },
        true);
    startTransaction(request, callback, force);
    return task;
}

void F2NewsTransactionManagerRequester::startTransaction(const std::shared_ptr<Request>& request,
                                                         const std::shared_ptr<TransactionCallback>& callback, bool force) {
    // The weak reference is taken now, so a later setTransactionManager does not redirect a start
    // that is already queued.
    const std::weak_ptr<TransactionManager> weakManager =
        transactionManager_ ? transactionManager_->weak_from_this() : std::weak_ptr<TransactionManager>();
    platform::dispatch::Queue::global(platform::dispatch::Priority::Low)->async([weakManager, request, callback, force] {
        // If the manager has gone by the time the queue gets here, nothing is sent. The force flag
        // is passed inverted: a forced request gives false as the third argument.
        if (const auto manager = weakManager.lock()) manager->startTransaction(request, callback, !force, true, false, true, 3000);
    });
}
