#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/foundation/Object.h"

// The proxy through which a transaction callback reaches its target: it holds the target weakly,
// so a target that is gone, or that has deregistered, is never messaged.
class KXCallbackTarget : public platform::Object {
public:
    // initWithTarget: the target held weakly, and its class name (kept for diagnostics after the
    // target is gone).
    static std::shared_ptr<KXCallbackTarget> create(std::weak_ptr<void> target, std::string targetClass);

    // Forgets the target: later invocations are dropped.
    void deRegisterTarget();
    // Calls `invocation` with the target when the target is alive and registered at this moment,
    // holding it alive for the call; otherwise drops it. Returns whether it was called.
    bool forwardInvocation(const std::function<void(const std::shared_ptr<void>& target)>& invocation) const;
    bool isRegistered() const;
    const std::string& targetClass() const { return mTargetClass; }

    struct Passkey;
    KXCallbackTarget(const Passkey&, std::weak_ptr<void> target, std::string targetClass);
    ~KXCallbackTarget() override;

private:
    mutable std::mutex mTargetMutex;  // guards mTarget (never held while the target runs)
    std::weak_ptr<void> mTarget;
    const std::string mTargetClass;
};
