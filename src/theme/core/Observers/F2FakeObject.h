#pragma once

#include <atomic>
#include <cstddef>

#include "platform/foundation/Object.h"

// The stand-in receiver of a forwarder: it understands one operation, which does nothing. A call
// that none of a forwarder's receivers understands goes to it, so the call is swallowed instead of
// failing.
class F2FakeObject : public platform::Object {
public:
    void F2MethodForwarder_emptyMethodToPreventCrashIfNoElementRespondsToSelector() const;
    // How many calls it swallowed (for diagnostics; the operation has no other effect).
    std::size_t swallowedCalls() const { return swallowed_; }

private:
    mutable std::atomic<std::size_t> swallowed_{0};
};
