#pragma once

#include <memory>

#include "src/people/API/Ring/Requests/F2RingDataRequest.h"

class F2RingGetCallStatusQuery;

// The RING request for the state of a placed call.
class F2RingGetCallStatusRequest final : public F2RingDataRequest {
public:
    static std::shared_ptr<F2RingGetCallStatusRequest> create(std::shared_ptr<const F2RingGetCallStatusQuery> query, OnReply onReply, OnFailure onFailure);
    using F2RingDataRequest::F2RingDataRequest;
};
