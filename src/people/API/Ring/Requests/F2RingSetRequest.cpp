#include "src/people/API/Ring/Requests/F2RingSetRequest.h"

#include "src/people/API/Ring/Requests/F2RingQuery.h"

std::shared_ptr<F2RingSetRequest> F2RingSetRequest::create(std::shared_ptr<const F2RingSetQuery> query, OnReply onReply, OnFailure onFailure) {
    return std::make_shared<F2RingSetRequest>(std::move(query), std::move(onReply), std::move(onFailure));
}
