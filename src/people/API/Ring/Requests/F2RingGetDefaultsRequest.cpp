#include "src/people/API/Ring/Requests/F2RingGetDefaultsRequest.h"

#include "src/people/API/Ring/Requests/F2RingQuery.h"

std::shared_ptr<F2RingGetDefaultsRequest> F2RingGetDefaultsRequest::create(std::shared_ptr<const F2RingGetDefaultsQuery> query, OnReply onReply, OnFailure onFailure) {
    return std::make_shared<F2RingGetDefaultsRequest>(std::move(query), std::move(onReply), std::move(onFailure));
}
