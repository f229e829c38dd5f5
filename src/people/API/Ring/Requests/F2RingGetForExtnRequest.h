#pragma once

#include <memory>

#include "src/people/API/Ring/Requests/F2RingDataRequest.h"

class F2RingGetForExtnQuery;

// The RING request for the forwarding targets of one extension.
class F2RingGetForExtnRequest final : public F2RingDataRequest {
public:
    static std::shared_ptr<F2RingGetForExtnRequest> create(std::shared_ptr<const F2RingGetForExtnQuery> query, OnReply onReply, OnFailure onFailure);
    using F2RingDataRequest::F2RingDataRequest;
};
