#pragma once

#include <memory>

#include "src/people/API/Ring/Requests/F2RingDataRequest.h"

class F2RingGetCallInfoQuery;

// The RING request for the numbers a call can be placed from.
class F2RingGetCallInfoRequest final : public F2RingDataRequest {
public:
    static std::shared_ptr<F2RingGetCallInfoRequest> create(std::shared_ptr<const F2RingGetCallInfoQuery> query, OnReply onReply, OnFailure onFailure);
    using F2RingDataRequest::F2RingDataRequest;
};
