#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"
#include "platform/network/AuthenticationChallenge.h"
#include "platform/network/UrlRequest.h"

namespace platform {

// One request, sent and waited for on the calling thread, with the same trust rules as a session.
// An address a registered UrlProtocol claims is answered by it instead (status 200 on success).
class UrlConnection {
public:
    using ChallengeHandler = std::function<AuthChallengeDisposition(const AuthenticationChallenge&)>;

    // The reply's body, or nullopt with `error` set; `response` holds the reply's head when one came.
    static std::optional<Data> sendSynchronousRequest(const UrlRequest& request, HttpUrlResponse* response,
                                                      std::optional<Error>* error, const std::string& caFile = {},
                                                      ChallengeHandler challenge = nullptr);
};

}  // namespace platform
