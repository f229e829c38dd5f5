#pragma once

#include <memory>

#include "src/people/API/Ring/Requests/F2RingPrivilegeRequest.h"

class F2RingGetFwdPrivilegeQuery;

// The check of the call forwarding right: reads "GetPVFRingCallFwdResponse".
class F2RingGetFwdPrivilegeRequest final : public F2RingPrivilegeRequest {
public:
    static constexpr const char* kReplyMember = "GetPVFRingCallFwdResponse";
    static std::shared_ptr<F2RingGetFwdPrivilegeRequest> create(std::shared_ptr<const F2RingGetFwdPrivilegeQuery> query, Answer answer, Failure failure);
    F2RingGetFwdPrivilegeRequest(std::shared_ptr<const F2RingGetFwdPrivilegeQuery> query, Answer answer, Failure failure);
};
