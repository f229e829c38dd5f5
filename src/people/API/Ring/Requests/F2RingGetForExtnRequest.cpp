#include "src/people/API/Ring/Requests/F2RingGetForExtnRequest.h"

#include "src/people/API/Ring/Requests/F2RingQuery.h"

std::shared_ptr<F2RingGetForExtnRequest> F2RingGetForExtnRequest::create(std::shared_ptr<const F2RingGetForExtnQuery> query, OnReply onReply, OnFailure onFailure) {
    return std::make_shared<F2RingGetForExtnRequest>(std::move(query), std::move(onReply), std::move(onFailure));
}
