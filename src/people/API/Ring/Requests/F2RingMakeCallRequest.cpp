#include "src/people/API/Ring/Requests/F2RingMakeCallRequest.h"

#include "src/people/API/Ring/Requests/F2RingQuery.h"

std::shared_ptr<F2RingMakeCallRequest> F2RingMakeCallRequest::create(std::shared_ptr<const F2RingMakeCallQuery> query, OnReply onReply, OnFailure onFailure) {
    return std::make_shared<F2RingMakeCallRequest>(std::move(query), std::move(onReply), std::move(onFailure));
}
