#pragma once

#include <string>

// Counts consecutive wrong passwords of the offline check, per user, in the keychain (so a
// restart does not reset it). A success or a server login resets it; at `kMaxFailures` the
// session's secret and password hash are dropped and the next login needs the V-Fob code.
class F2PasswordGuessLimit {
public:
    static constexpr int kMaxFailures = 5;
    static constexpr const char* kKeychainService = "F2PasswordGuessLimit";

    static int failures(const std::string& username);
    // Adds one failure; returns the new count.
    static int recordFailure(const std::string& username);
    static void reset(const std::string& username);
    static void resetAll();
};
