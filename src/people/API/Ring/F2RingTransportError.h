#pragma once

#include <cstdint>

#include "platform/foundation/Error.h"

// A RING request that did not reach the service or whose reply could not be read: domain
// "F2RingErrorDomain", the sender's kind of failure as code (0 no connection, 1 failed
// transaction, 2 no JSON reply), and always the text "Please check your connection.".
class F2RingTransportError {
public:
    static platform::Error create(std::int64_t kind);
};
