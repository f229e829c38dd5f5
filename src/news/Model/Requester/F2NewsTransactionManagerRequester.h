#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Error.h"

class F2AsyncTask;
class Request;
class Response;
class TransactionCallback;
class TransactionManager;
class TransactionResult;

// Runs one transaction request of the older news interface through a transaction manager and hands
// the outcome to the caller's blocks on the main thread: the reply (live, or the cached one when
// the transaction failed: then fromCache is true), or an error in kErrorDomain (code 2: the
// transaction failed and nothing is cached, with its message and code; code 3: no reply object).
// Without a request, the failure block gets ("Attempt to send nil request", -1) at once.
class F2NewsTransactionManagerRequester : public std::enable_shared_from_this<F2NewsTransactionManagerRequester> {
public:
    static constexpr const char* kErrorDomain = "com.kxa.news";
    static constexpr const char* kTransactionErrorCodeKey = "F2NewsErrorTransactionErrorCode";
    static constexpr const char* kNilRequestDomain = "Attempt to send nil request";

    using Success = std::function<void(const std::shared_ptr<Response>& response,
                                       const std::shared_ptr<TransactionResult>& result, bool fromCache)>;
    using Failure = std::function<void(const platform::Error& error)>;

    // The manager is not owned and must outlive the requester.
    static std::shared_ptr<F2NewsTransactionManagerRequester> create(TransactionManager* transactionManager);
    explicit F2NewsTransactionManagerRequester(TransactionManager* transactionManager);

    std::shared_ptr<F2AsyncTask> execute(const std::shared_ptr<Request>& request, bool force, Success success, Failure fail);
    // Starts the transaction from the low-priority global queue.
    void startTransaction(const std::shared_ptr<Request>& request, const std::shared_ptr<TransactionCallback>& callback,
                          bool force);
    static platform::Error errorFromTransactionResult(const TransactionResult& result, int code);

    TransactionManager* transactionManager() const { return transactionManager_; }
    void setTransactionManager(TransactionManager* manager) { transactionManager_ = manager; }

private:
    TransactionManager* transactionManager_;
};
