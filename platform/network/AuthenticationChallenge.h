#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// How a delegate answers an authentication challenge of a URL request.
enum class AuthChallengeDisposition {
    UseCredential = 0,              // answer with a credential (for server trust: trust what was presented)
    PerformDefaultHandling = 1,     // let the loading layer decide as if no delegate were asked
    CancelAuthenticationChallenge = 2,
    RejectProtectionSpace = 3,      // this challenge is not for us; the next one may be
    ContinueWithoutCredential = 4,
};

class AuthenticationChallengeSender;

// A challenge raised while a URL request is loading: for HTTPS, the server's trust to judge.
struct AuthenticationChallenge {
    static constexpr const char* kServerTrust = "ServerTrust";

    std::string authenticationMethod;  // kServerTrust, or another method's name
    // The protection space: who is asking.
    std::string host;
    int port = 0;
    // For kServerTrust: the chain the server presented, leaf first, each in DER.
    std::vector<std::vector<std::uint8_t>> serverTrustCertificates;
    // Who receives the answer; null when nobody waits for one.
    std::shared_ptr<AuthenticationChallengeSender> sender;

    bool isServerTrust() const { return authenticationMethod == kServerTrust; }
};

// The loading layer's side of a challenge: exactly one of these answers it.
class AuthenticationChallengeSender {
public:
    virtual ~AuthenticationChallengeSender() = default;

    // For kServerTrust, the credential is the server's trust as presented: the chain is accepted.
    virtual void useCredential(const AuthenticationChallenge& challenge) = 0;
    virtual void performDefaultHandling(const AuthenticationChallenge& challenge) = 0;
    virtual void cancel(const AuthenticationChallenge& challenge) = 0;
    virtual void rejectProtectionSpace(const AuthenticationChallenge& challenge) = 0;
    virtual void continueWithoutCredential(const AuthenticationChallenge& challenge) = 0;
};

}  // namespace platform
