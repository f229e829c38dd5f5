#include "src/people/API/Ring/Requests/F2RingGetFwdPrivilegeRequest.h"

#include "src/people/API/Ring/Requests/F2RingQuery.h"

std::shared_ptr<F2RingGetFwdPrivilegeRequest> F2RingGetFwdPrivilegeRequest::create(std::shared_ptr<const F2RingGetFwdPrivilegeQuery> query, Answer answer, Failure failure) {
    return std::make_shared<F2RingGetFwdPrivilegeRequest>(std::move(query), std::move(answer), std::move(failure));
}

F2RingGetFwdPrivilegeRequest::F2RingGetFwdPrivilegeRequest(std::shared_ptr<const F2RingGetFwdPrivilegeQuery> query, Answer answer, Failure failure)
    : F2RingPrivilegeRequest(std::move(query), kReplyMember, std::move(answer), std::move(failure)) {}
