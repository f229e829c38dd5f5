#pragma once

#include <memory>
#include <mutex>

#include "src/foundation/F2WeakList/F2WeakPointer.h"

class F2WeakPointerDelegate;

// The assign kind: a plain reference, guarded by the pointer's lock, that a delegate associated
// with the object clears when the object goes (its associated objects are released with it).
// `object()` never hands out an object that is being destroyed. Setting another object detaches
// the pointer from the previous one; setting null attaches nothing.
class F2WeakPointerAssign : public F2WeakPointer {
public:
    static std::shared_ptr<F2WeakPointerAssign> create();

    std::shared_ptr<platform::Object> object() const override;
    void setObject(const std::shared_ptr<platform::Object>& object) override;

    std::string className() const override;
    std::vector<std::string> classChain() const override;

private:
    friend class F2WeakPointerDelegate;
    F2WeakPointerAssign() = default;
    // From the delegate, while the object goes: forget it without touching it.
    void objectWentAway(const F2WeakPointerDelegate* delegate);

    mutable std::mutex objectMutex_;  // guards object_ and delegate_
    platform::Object* object_ = nullptr;
    std::weak_ptr<F2WeakPointerDelegate> delegate_;
};
