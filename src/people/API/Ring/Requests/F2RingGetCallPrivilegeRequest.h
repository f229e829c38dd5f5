#pragma once

#include <memory>

#include "src/people/API/Ring/Requests/F2RingPrivilegeRequest.h"

class F2RingGetCallPrivilegeQuery;

// The check of the call control right: reads "GetPVFRingCallControlResponse".
class F2RingGetCallPrivilegeRequest final : public F2RingPrivilegeRequest {
public:
    static constexpr const char* kReplyMember = "GetPVFRingCallControlResponse";
    static std::shared_ptr<F2RingGetCallPrivilegeRequest> create(std::shared_ptr<const F2RingGetCallPrivilegeQuery> query, Answer answer, Failure failure);
    F2RingGetCallPrivilegeRequest(std::shared_ptr<const F2RingGetCallPrivilegeQuery> query, Answer answer, Failure failure);
};
