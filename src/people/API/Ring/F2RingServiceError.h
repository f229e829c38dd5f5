#pragma once

#include <cstdint>
#include <string>

#include "platform/foundation/Error.h"

// A refusal by the RING service: domain "F2RingErrorDomain", the service's code, and its message
// as the error's text.
class F2RingServiceError {
public:
    static platform::Error create(std::int64_t code, const std::string& message);
};
