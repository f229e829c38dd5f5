/*
 * Keeps one process-wide factories object behind a mutex. A reader gets its own shared reference,
 * so replacing the object never pulls it from under a caller. Both statics are built on first use.
 */
#include "src/mail/Message/API/F2MessageListFactories.h"

#include <mutex>

namespace {
std::mutex& factoriesMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<F2MessageListFactories>& sharedFactories() {  // guarded by factoriesMutex()
    static std::shared_ptr<F2MessageListFactories> factories;
    return factories;
}
}  // namespace

void F2MessageListFactories::setShared(std::shared_ptr<F2MessageListFactories> factories) {
    std::lock_guard lock(factoriesMutex());
    sharedFactories() = std::move(factories);
}

std::shared_ptr<F2MessageListFactories> F2MessageListFactories::shared() {
    std::lock_guard lock(factoriesMutex());
    return sharedFactories();
}
