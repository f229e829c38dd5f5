#pragma once

#include <memory>

#include "src/transport/commands/queue/Interface.h"

class IZQSignOffListener;
class IZQSignOnListener;

// Sends the sign-on and sign-off requests; the outcome reaches the listener on the main thread.
class IZQConnectionRequester : public Interface<IZQConnectionRequester> {
public:
    ~IZQConnectionRequester() override = default;
    virtual void requestSignOn(const std::shared_ptr<IZQSignOnListener>& listener) = 0;
    virtual void requestSignOff(const std::shared_ptr<IZQSignOffListener>& listener) = 0;
};
