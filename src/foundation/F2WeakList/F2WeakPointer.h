#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"

// A weak reference to an object, as a shared object of its own, so that every list holding an
// object shares one pointer (`weakPointer`). The base holds nothing; `F2WeakPointerWeak` (what
// `pointerWithObject` makes) holds a zeroing weak reference; `F2WeakPointerAssign` a plain
// reference cleared by a delegate associated with the object when the object goes.
class F2WeakPointer : public platform::Object {
public:
    // A new zeroing pointer (`F2WeakPointerWeak`) to `object`.
    static std::shared_ptr<F2WeakPointer> pointerWithObject(const std::shared_ptr<platform::Object>& object);

    // The object's own weak pointer, made on first request and kept as an associated object of
    // the object; null for a null object and for a weak pointer (which never gets one of its own).
    static std::shared_ptr<F2WeakPointer> weakPointer(const std::shared_ptr<platform::Object>& object);

    // The object while it lives, else null.
    virtual std::shared_ptr<platform::Object> object() const;
    virtual void setObject(const std::shared_ptr<platform::Object>& object);
    std::shared_ptr<platform::Object> safePointer() const { return object(); }

    std::string className() const override;
    std::vector<std::string> classChain() const override;

protected:
    F2WeakPointer() = default;
};
