/*
 * Guards one weak reference with a mutex; deregistering is final, since nothing sets the reference
 * again after construction.
 */
#include "src/transport/appframe/KXCallbackTarget.h"

#include <utility>

struct KXCallbackTarget::Passkey {};

KXCallbackTarget::KXCallbackTarget(const Passkey&, std::weak_ptr<void> target, std::string targetClass)
    : mTarget(std::move(target)), mTargetClass(std::move(targetClass)) {}

KXCallbackTarget::~KXCallbackTarget() = default;

std::shared_ptr<KXCallbackTarget> KXCallbackTarget::create(std::weak_ptr<void> target, std::string targetClass) {
    return std::make_shared<KXCallbackTarget>(Passkey{}, std::move(target), std::move(targetClass));
}

void KXCallbackTarget::deRegisterTarget() {
    std::lock_guard lock(mTargetMutex);
    mTarget.reset();
}

bool KXCallbackTarget::isRegistered() const {
    std::lock_guard lock(mTargetMutex);
    return !mTarget.expired();
}

bool KXCallbackTarget::forwardInvocation(
    const std::function<void(const std::shared_ptr<void>& target)>& invocation) const {
    std::shared_ptr<void> target;
    {
        // The lock ends with this scope, before the invocation runs, so the target's method may
        // call deRegisterTarget without deadlocking on this non-recursive mutex. A deregistration
        // arriving after this point does not stop the call.
        std::lock_guard lock(mTargetMutex);
        target = mTarget.lock();
    }
    if (!target) return false;
    invocation(target);
    return true;
}
