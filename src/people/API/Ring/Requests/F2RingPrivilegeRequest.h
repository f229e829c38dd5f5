#pragma once

#include <functional>
#include <memory>

#include "src/people/Communications/F2TarvoSender.h"

// One check of a RING right on application id 12347: the reply member's "HasAccess" (missing or
// null is no right) goes to `answer`; a refusal (an F2RingServiceError) or a failure on the way to
// `failure`. Each right has its own kind, which names the reply member.
class F2RingPrivilegeRequest : public F2TarvoSenderJsonRequest {
public:
    using Answer = std::function<void(bool)>;
    using Failure = std::function<void(const platform::Error&)>;
    F2RingPrivilegeRequest(std::shared_ptr<const F2TarvoSenderQuery> query, const char* replyMember, Answer answer, Failure failure);

    void handleResponse(const platform::Value& reply) override;
    void failedWithError(const platform::Error& error) override { failure_(error); }

private:
    const char* replyMember_;
    Answer answer_;
    Failure failure_;
};
