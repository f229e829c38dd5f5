#pragma once

#include <functional>
#include <memory>

#include "src/people/Communications/F2TarvoSender.h"

// One RING request in flight, on application id 12347: a refusal in the reply becomes an
// F2RingServiceError and a failure on the way an F2RingTransportError, both for `onFailure`; any
// other reply goes to `onReply`. One kind per operation derives from it.
class F2RingDataRequest : public F2TarvoSenderJsonRequest {
public:
    using OnReply = std::function<void(const platform::Value&)>;
    using OnFailure = std::function<void(const platform::Error&)>;
    F2RingDataRequest(std::shared_ptr<const F2TarvoSenderQuery> query, OnReply onReply, OnFailure onFailure);

    void handleResponse(const platform::Value& reply) override;
    void failedWithError(const platform::Error& error) override;
    const char* transportErrorDomain() const override;

private:
    OnReply onReply_;
    OnFailure onFailure_;
};
