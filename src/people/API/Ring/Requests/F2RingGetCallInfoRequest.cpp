#include "src/people/API/Ring/Requests/F2RingGetCallInfoRequest.h"

#include "src/people/API/Ring/Requests/F2RingQuery.h"

std::shared_ptr<F2RingGetCallInfoRequest> F2RingGetCallInfoRequest::create(std::shared_ptr<const F2RingGetCallInfoQuery> query, OnReply onReply, OnFailure onFailure) {
    return std::make_shared<F2RingGetCallInfoRequest>(std::move(query), std::move(onReply), std::move(onFailure));
}
