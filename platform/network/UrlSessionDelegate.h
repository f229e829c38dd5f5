#pragma once

#include <cstdint>
#include <optional>

#include "platform/foundation/Error.h"
#include "platform/network/AuthenticationChallenge.h"
#include "platform/network/UrlRequest.h"

namespace platform {

class UrlSession;
class UrlSessionTask;

// What a session tells about its tasks, each task's calls in order. Every operation is optional.
class UrlSessionDelegate {
public:
    virtual ~UrlSessionDelegate() = default;
    // The server's trust, during the handshake (before any byte of the body): PerformDefaultHandling
    // or UseCredential keep the verification against the session's CA file; Cancel fails the task.
    virtual AuthChallengeDisposition didReceiveChallenge(UrlSession&, UrlSessionTask&, const AuthenticationChallenge&) {
        return AuthChallengeDisposition::PerformDefaultHandling;
    }
    virtual void didReceiveResponse(UrlSession&, UrlSessionTask&, const HttpUrlResponse&) {}
    virtual void didReceiveData(UrlSession&, UrlSessionTask&, const std::uint8_t*, std::size_t) {}
    virtual void didSendBodyData(UrlSession&, UrlSessionTask&, std::int64_t, std::int64_t, std::int64_t) {}
    // nullopt: the transfer ended with an HTTP reply. Error code UrlErrorCancelled after `cancel`.
    virtual void didCompleteWithError(UrlSession&, UrlSessionTask&, const std::optional<Error>&) {}
};

}  // namespace platform
