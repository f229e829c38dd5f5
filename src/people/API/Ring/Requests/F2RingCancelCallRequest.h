#pragma once

#include <memory>

#include "src/people/API/Ring/Requests/F2RingDataRequest.h"

class F2RingCancelCallQuery;

// The RING request for ending a placed call.
class F2RingCancelCallRequest final : public F2RingDataRequest {
public:
    static std::shared_ptr<F2RingCancelCallRequest> create(std::shared_ptr<const F2RingCancelCallQuery> query, OnReply onReply, OnFailure onFailure);
    using F2RingDataRequest::F2RingDataRequest;
};
