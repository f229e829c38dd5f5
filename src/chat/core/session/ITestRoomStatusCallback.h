#pragma once

#include "src/transport/commands/queue/Interface.h"

// The outcome of a room-status test; exactly one operation is called.
class ITestRoomStatusCallback : public Interface<ITestRoomStatusCallback> {
public:
    ~ITestRoomStatusCallback() override = default;
    virtual void onRoomOk() = 0;
    virtual void onRoomGoneStale() = 0;
    virtual void onConnectionFailure() = 0;
};
