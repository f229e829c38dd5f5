/*
 * Turns the two answer codes into a message, connection error first: (7, 0) still gives
 * kProblemConnecting, (0, 1) gives kIncorrectPassword, and an unlisted (0, 9) gives
 * kCouldNotUnlock.
 */
#include "src/settings/Authentication/F2TerminalLockResult.h"

F2TerminalLockResult::F2TerminalLockResult(int connectionError, int resultCode)
    : connectionError_(connectionError), resultCode_(resultCode) {}

std::optional<std::string> F2TerminalLockResult::message() const {
    if (connectionError_ != 0) return kProblemConnecting;
    switch (resultCode_) {
        case 0:
            return std::nullopt;
        case 1:
            return kIncorrectPassword;
        case 2:
            return kNeedsVfob;
        default:
            return kCouldNotUnlock;
    }
}
