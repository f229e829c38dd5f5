#pragma once

#include <memory>
#include <string>

#include "src/transport/commands/queue/Interface.h"

class ByteBuffer;
class ICommand;

// Turns the outcome of one chat request into exactly one command for the main thread. `parse`
// runs on the transaction layer's reply thread and throws a KXException kind for a bad reply; the
// failure then comes back through `handleError` (or `handleTransportError` when the request never
// reached the service).
class IZQResponseParser : public Interface<IZQResponseParser> {
public:
    ~IZQResponseParser() override = default;
    virtual std::shared_ptr<ICommand> parse(const ByteBuffer& payload) = 0;
    virtual std::shared_ptr<ICommand> handleTransportError(int code, const std::string& message) {
        return handleError(code, message);
    }
    // By default a failure needs nothing done: a command that does nothing.
    virtual std::shared_ptr<ICommand> handleError(int code, const std::string& message);
};
