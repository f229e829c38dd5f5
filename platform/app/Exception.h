#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform {

// The platform's own exception: a name, a reason, user info and the call stack of the throw
// (symbol lines of the throwing thread, taken when the exception is made).
class Exception : public std::runtime_error {
public:
    Exception(std::string name, std::string reason, Value userInfo = {});

    const std::string& name() const { return name_; }
    const std::string& reason() const { return reason_; }
    const Value& userInfo() const { return userInfo_; }
    const std::vector<std::string>& callStackSymbols() const { return callStack_; }

    // Symbol lines of the calling thread's stack, at most 128 frames, from frame `first` on.
    static std::vector<std::string> currentCallStack(int first = 0);

private:
    std::string name_;
    std::string reason_;
    Value userInfo_;
    std::vector<std::string> callStack_;
};

}  // namespace platform
