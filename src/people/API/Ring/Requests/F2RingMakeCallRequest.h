#pragma once

#include <memory>

#include "src/people/API/Ring/Requests/F2RingDataRequest.h"

class F2RingMakeCallQuery;

// The RING request for placing a call.
class F2RingMakeCallRequest final : public F2RingDataRequest {
public:
    static std::shared_ptr<F2RingMakeCallRequest> create(std::shared_ptr<const F2RingMakeCallQuery> query, OnReply onReply, OnFailure onFailure);
    using F2RingDataRequest::F2RingDataRequest;
};
