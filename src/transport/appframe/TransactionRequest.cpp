/*
 * Stores the arguments of one started transaction in members that have no setters; both shared
 * pointers are moved in, so the object shares ownership of the request and callback for as long as
 * it lives.
 */
#include "src/transport/appframe/TransactionRequest.h"

#include <utility>

TransactionRequest::TransactionRequest(std::shared_ptr<Request> request, std::shared_ptr<const TransactionCallback> callback,
                                       bool allowCachedResponse, bool deferCacheCheck, bool overrideSimilarRequests,
                                       bool queueAtFront, long throttleValue)
    : request_(std::move(request)),
      callback_(std::move(callback)),
      allowCachedResponse_(allowCachedResponse),
      deferCacheCheck_(deferCacheCheck),
      overrideSimilarRequests_(overrideSimilarRequests),
      queueAtFront_(queueAtFront),
      throttleValue_(throttleValue) {}

TransactionRequest::~TransactionRequest() = default;
