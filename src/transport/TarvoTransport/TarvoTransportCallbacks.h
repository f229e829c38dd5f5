#pragma once

#include <cstdint>
#include <functional>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

// The callbacks that requests to the transport carry. They run on the global default-priority
// queue, never on the main thread.

// (application id, request payload, reply payload, request time stamp)
using TarvoResponseCallback = std::function<void(std::int32_t applicationId, const platform::Data& request,
                                                 const platform::Data& response, platform::Date requestTime)>;
// (application id, payload, code): code 1 not delivered, 2 timed out, 3 error reply of the gateway
// (the payload is then the gateway's reply; otherwise the request's own payload).
using TarvoErrorCallback = std::function<void(std::int32_t applicationId, const platform::Data& payload, int code)>;
// (not-answered code, result): the first value is the failure code when no reply came; result 0
// unlocked, 1 wrong password, 2 the V-Fob is required, 3 any other refusal or failure.
using TarvoTerminalLockCallback = std::function<void(int notAnsweredCode, int result)>;

// Transport failure codes given to error callbacks.
enum TarvoTransportFailure : int {
    TarvoTransportFailureNotDelivered = 1,
    TarvoTransportFailureTimedOut = 2,
    TarvoTransportFailureErrorReply = 3,
};
