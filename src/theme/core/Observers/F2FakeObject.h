#pragma once

#include "platform/foundation/Object.h"

// The stand-in receiver of a forwarder: it understands one operation, which does nothing. A call
// that none of a forwarder's receivers understands goes to it, so the call is swallowed instead of
// failing.
class F2FakeObject : public platform::Object {
public:
    void F2MethodForwarder_emptyMethodToPreventCrashIfNoElementRespondsToSelector() const;
};
