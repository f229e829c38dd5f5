#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Error.h"

namespace platform::security {
class Keychain;
}

// Counts consecutive wrong passwords of the offline password check (login and lock screens) per
// user, in the keychain, so a restart does not reset the count. A success of the offline check
// or a server login resets it. At kMaxFailures the caller must stop checking against the stored
// hash and take the V-Fob log-out road (secret and password hash forgotten, data kept).
class F2PasswordGuessLimit {
public:
    static constexpr int kMaxFailures = 5;
    static constexpr const char* kKeychainService = "F2PasswordGuessLimit";
    // The login screen's text after the limit is reached (with the V-Fob flag).
    static constexpr const char* kVFobRequiredMessage = "Please login with your Vfob";

    // The process's keychain when none is given.
    explicit F2PasswordGuessLimit(std::shared_ptr<platform::security::Keychain> keychain = nullptr);

    // The login failure to report once the limit is reached: kVFobRequiredMessage with the V-Fob
    // flag, so that the login screen asks for the V-Fob code.
    static platform::Error limitReachedError();

    int failureCount(const std::string& username) const;
    // Counts one more failure; true when the limit is now reached.
    bool recordFailure(const std::string& username);
    bool limitReached(const std::string& username) const;
    void reset(const std::string& username);

private:
    std::shared_ptr<platform::security::Keychain> keychain() const;
    std::shared_ptr<platform::security::Keychain> m_keychain;
};
