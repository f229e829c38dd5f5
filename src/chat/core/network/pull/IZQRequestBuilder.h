#pragma once

#include "src/transport/commands/queue/Interface.h"

class ByteBuffer;

// Writes one chat request: where it goes (application id), which request it is (message id), and
// its body.
class IZQRequestBuilder : public Interface<IZQRequestBuilder> {
public:
    ~IZQRequestBuilder() override = default;
    // Appends the request body.
    virtual void build(ByteBuffer& buffer) = 0;
    virtual int getAppId() = 0;
    virtual int getMessageId() = 0;
};
