#pragma once

#include <memory>

#include "src/people/API/Ring/Requests/F2RingDataRequest.h"

class F2RingSetQuery;

// The RING request for a new forwarding target of an extension.
class F2RingSetRequest final : public F2RingDataRequest {
public:
    static std::shared_ptr<F2RingSetRequest> create(std::shared_ptr<const F2RingSetQuery> query, OnReply onReply, OnFailure onFailure);
    using F2RingDataRequest::F2RingDataRequest;
};
