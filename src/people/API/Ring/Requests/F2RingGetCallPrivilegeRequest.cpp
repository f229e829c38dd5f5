#include "src/people/API/Ring/Requests/F2RingGetCallPrivilegeRequest.h"

#include "src/people/API/Ring/Requests/F2RingQuery.h"

std::shared_ptr<F2RingGetCallPrivilegeRequest> F2RingGetCallPrivilegeRequest::create(std::shared_ptr<const F2RingGetCallPrivilegeQuery> query, Answer answer, Failure failure) {
    return std::make_shared<F2RingGetCallPrivilegeRequest>(std::move(query), std::move(answer), std::move(failure));
}

F2RingGetCallPrivilegeRequest::F2RingGetCallPrivilegeRequest(std::shared_ptr<const F2RingGetCallPrivilegeQuery> query, Answer answer, Failure failure)
    : F2RingPrivilegeRequest(std::move(query), kReplyMember, std::move(answer), std::move(failure)) {}
