#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::security {

// A cryptographic operation failed: a bad key, bad padding, a tampered message, a malformed
// key or certificate. Carries OpenSSL's own reason where there is one.
class CryptoError : public std::runtime_error {
public:
    explicit CryptoError(const std::string& message) : std::runtime_error(message) {}

    // "<context>: <OpenSSL's reasons>", draining OpenSSL's error queue of this thread so that a
    // later call does not report a stale reason.
    static CryptoError fromOpenSsl(std::string_view context);
};

// Empties OpenSSL's error queue of this thread (after a failure that is an expected outcome).
void clearOpenSslErrors();

}  // namespace platform::security
