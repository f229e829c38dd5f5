#pragma once

#include <string>

#include "src/foundation/kxcpplib/KXException.h"

// A service answered with an error: its own code where the reply carries one, -1 otherwise.
class BackendErrorException : public KXException {
public:
    BackendErrorException(int errorCode, const std::string& message);
    explicit BackendErrorException(const std::string& message);

    int errorCode() const noexcept { return errorCode_; }

private:
    int errorCode_;
};
