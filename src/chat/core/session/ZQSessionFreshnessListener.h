#pragma once

#include "src/transport/commands/queue/Interface.h"

// Told when the service says that every room may be stale, or that the user signed in elsewhere.
class ZQSessionFreshnessListener : public Interface<ZQSessionFreshnessListener> {
public:
    ~ZQSessionFreshnessListener() override = default;
    virtual void onSessionMarkedAsMightBeStale() = 0;
    virtual void onSignOutDueToMultipleSignIn() = 0;
};
