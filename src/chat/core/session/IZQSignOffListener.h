/*
 * Interface with two outcomes for a sign-off: success without data, or failure with a message but
 * no code.
 */
#pragma once

#include <string>

#include "src/transport/commands/queue/Interface.h"

// The outcome of a chat sign-off.
class IZQSignOffListener : public Interface<IZQSignOffListener> {
public:
    ~IZQSignOffListener() override = default;
    virtual void onSignOffSuccess() = 0;
    virtual void onSignOffFailed(const std::string& message) = 0;
};
