/*
 * Interface with two outcomes for a sign-on: success hands over the user's uuid and name, failure
 * only a message.
 */
#pragma once

#include <string>

#include "src/transport/commands/queue/Interface.h"

// The outcome of a chat sign-on.
class IZQSignOnListener : public Interface<IZQSignOnListener> {
public:
    ~IZQSignOnListener() override = default;
    virtual void onSignOnSuccess(int uuid, const std::string& name) = 0;
    virtual void onSignOnFailed(const std::string& message) = 0;
};
