#pragma once

#include <memory>

class Request;
class TransactionCallback;

// One started transaction as the transaction manager queues it: the request, its callback and the
// options of startTransaction (their meaning is the manager's). Immutable after construction.
class TransactionRequest {
public:
    TransactionRequest(std::shared_ptr<Request> request, std::shared_ptr<const TransactionCallback> callback,
                       bool allowCachedResponse, bool deferCacheCheck, bool overrideSimilarRequests,
                       bool queueAtFront, long throttleValue);
    virtual ~TransactionRequest();

    const std::shared_ptr<Request>& getRequest() const { return request_; }
    const std::shared_ptr<const TransactionCallback>& getCallback() const { return callback_; }
    bool getAllowCachedResponse() const { return allowCachedResponse_; }
    bool getDeferCacheCheck() const { return deferCacheCheck_; }
    bool getOverrideSimilarRequests() const { return overrideSimilarRequests_; }
    bool getQueueAtFront() const { return queueAtFront_; }
    long getThrottleValue() const { return throttleValue_; }

private:
    std::shared_ptr<Request> request_;
    std::shared_ptr<const TransactionCallback> callback_;
    bool allowCachedResponse_;
    bool deferCacheCheck_;
    bool overrideSimilarRequests_;
    bool queueAtFront_;
    long throttleValue_;
};
