#pragma once

#include "src/transport/commands/queue/Interface.h"

class ByteArrayTokenizer;

// Turns one chat push into the commands that carry it out.
class IZQPushProcessor : public Interface<IZQPushProcessor> {
public:
    ~IZQPushProcessor() override = default;
    virtual void process(ByteArrayTokenizer& payload) = 0;
};
