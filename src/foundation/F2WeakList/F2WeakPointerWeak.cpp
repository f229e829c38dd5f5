/*
 * Wraps a std::weak_ptr in a mutex, because one weak_ptr may not be read and reassigned
 * concurrently.
 */
#include "src/foundation/F2WeakList/F2WeakPointerWeak.h"

std::shared_ptr<F2WeakPointerWeak> F2WeakPointerWeak::create(const std::shared_ptr<platform::Object>& object) {
    std::shared_ptr<F2WeakPointerWeak> pointer(new F2WeakPointerWeak());
    // Needs no lock: no other thread can know the new pointer yet.
    pointer->object_ = object;
    return pointer;
}

std::shared_ptr<platform::Object> F2WeakPointerWeak::object() const {
    std::lock_guard lock(objectMutex_);
    // The result is an owning reference, so the object outlives the lock for the caller.
    return object_.lock();
}

void F2WeakPointerWeak::setObject(const std::shared_ptr<platform::Object>& object) {
    std::lock_guard lock(objectMutex_);
    object_ = object;
}

std::string F2WeakPointerWeak::className() const { return "F2WeakPointerWeak"; }

std::vector<std::string> F2WeakPointerWeak::classChain() const { return {"F2WeakPointerWeak", "F2WeakPointer", "Object"}; }
