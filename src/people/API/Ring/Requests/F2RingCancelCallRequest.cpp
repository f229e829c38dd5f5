#include "src/people/API/Ring/Requests/F2RingCancelCallRequest.h"

#include "src/people/API/Ring/Requests/F2RingQuery.h"

std::shared_ptr<F2RingCancelCallRequest> F2RingCancelCallRequest::create(std::shared_ptr<const F2RingCancelCallQuery> query, OnReply onReply, OnFailure onFailure) {
    return std::make_shared<F2RingCancelCallRequest>(std::move(query), std::move(onReply), std::move(onFailure));
}
