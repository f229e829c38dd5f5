#include "src/people/API/Ring/Requests/F2RingGetCallStatusRequest.h"

#include "src/people/API/Ring/Requests/F2RingQuery.h"

std::shared_ptr<F2RingGetCallStatusRequest> F2RingGetCallStatusRequest::create(std::shared_ptr<const F2RingGetCallStatusQuery> query, OnReply onReply, OnFailure onFailure) {
    return std::make_shared<F2RingGetCallStatusRequest>(std::move(query), std::move(onReply), std::move(onFailure));
}
