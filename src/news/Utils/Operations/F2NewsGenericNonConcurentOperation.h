#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "platform/dispatch/Operation.h"
#include "platform/foundation/Error.h"

// The base of operations that start asynchronous work in their own `start`: `startRequest` marks
// the operation executing and keeps it alive until `finishRequest` ends it.
class F2NewsGenericNonConcurentOperation : public platform::dispatch::Operation {
public:
    // Does nothing; subclasses start their work here.
    void start() override {}

    void startRequest();
    void finishRequest();

    std::optional<platform::Error> error() const;
    void setError(platform::Error error);
    void setError(std::optional<platform::Error> error);

private:
    std::shared_ptr<platform::dispatch::Operation> selfWhileRunning_;  // set from startRequest to finishRequest
    mutable std::mutex errorMutex_;                                    // guards m_error
    std::optional<platform::Error> m_error;
};
