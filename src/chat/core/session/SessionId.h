#pragma once

#include <ctime>

#include "src/transport/commands/queue/Interface.h"

// The identity of one chat session: its creation time in whole seconds.
class SessionId : public Interface<SessionId> {
public:
    explicit SessionId(std::time_t creationTime) : creationTime_(creationTime) {}
    std::time_t creationTime() const { return creationTime_; }

private:
    std::time_t creationTime_;
};
