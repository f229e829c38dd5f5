#pragma once

#include <atomic>
#include <memory>

#include "platform/foundation/Object.h"

class F2WeakPointerAssign;

// Associated with the object an assign pointer refers to; when the object goes, its associated
// objects are released, and this delegate clears the pointer and releases it.
class F2WeakPointerDelegate : public platform::Object {
public:
    static std::shared_ptr<F2WeakPointerDelegate> create(const std::shared_ptr<F2WeakPointerAssign>& weakPointer);
    ~F2WeakPointerDelegate() override;

    // The pointer moved to another object: going away must no longer clear it.
    void disarm() { armed_ = false; }

    std::string className() const override;

private:
    F2WeakPointerDelegate() = default;

    std::shared_ptr<F2WeakPointerAssign> m_weakPointer;
    std::atomic<bool> armed_{true};
};
