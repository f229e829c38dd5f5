#pragma once

#include <optional>
#include <string>

// How both lock managers read the transport's answer to a terminal lock (a connection error and
// a result code): success exactly when both are 0, else the message the password screen shows.
class F2TerminalLockResult {
public:
    static constexpr const char* kProblemConnecting = "Problem connecting to Kestrolan";
    static constexpr const char* kNeedsVfob = "Please log in with your Vfob";
    static constexpr const char* kIncorrectPassword = "Incorrect password entered";
    static constexpr const char* kCouldNotUnlock = "Could not unlock your market data";

    F2TerminalLockResult(int connectionError, int resultCode);

    bool succeeded() const { return connectionError_ == 0 && resultCode_ == 0; }
    // None on success.
    std::optional<std::string> message() const;

private:
    int connectionError_;
    int resultCode_;
};
