/*
 * Holds a reference to the operation itself while it runs and guards its error with a mutex.
 */
#include "src/news/Utils/Operations/F2NewsGenericNonConcurentOperation.h"

void F2NewsGenericNonConcurentOperation::startRequest() {
    selfWhileRunning_ = shared_from_this();
    markExecuting();
}

void F2NewsGenericNonConcurentOperation::finishRequest() {
    // Held in a local until `markFinished` has returned: if this is the last reference, dropping
    // it earlier would destroy the object in the middle of the call.
    auto keep = std::move(selfWhileRunning_);
    markFinished();
}

std::optional<platform::Error> F2NewsGenericNonConcurentOperation::error() const {
    std::lock_guard lock(errorMutex_);
    return m_error;
}

void F2NewsGenericNonConcurentOperation::setError(platform::Error error) {
    std::lock_guard lock(errorMutex_);
    m_error = std::move(error);
}

void F2NewsGenericNonConcurentOperation::setError(std::optional<platform::Error> error) {
    std::lock_guard lock(errorMutex_);
    m_error = std::move(error);
}
