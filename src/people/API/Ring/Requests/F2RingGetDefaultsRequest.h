#pragma once

#include <memory>

#include "src/people/API/Ring/Requests/F2RingDataRequest.h"

class F2RingGetDefaultsQuery;

// The RING request for the forwarding of every extension of the user.
class F2RingGetDefaultsRequest final : public F2RingDataRequest {
public:
    static std::shared_ptr<F2RingGetDefaultsRequest> create(std::shared_ptr<const F2RingGetDefaultsQuery> query, OnReply onReply, OnFailure onFailure);
    using F2RingDataRequest::F2RingDataRequest;
};
