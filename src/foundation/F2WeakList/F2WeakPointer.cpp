/*
 * Gives each object one lazily made weak pointer, which is stored on the object itself through
 * AssociationAddition. The object owns the pointer and the pointer refers back only weakly, so the
 * two form no ownership cycle.
 */
#include "src/foundation/F2WeakList/F2WeakPointer.h"

#include "src/foundation/F2WeakList/AssociationAddition.h"
#include "src/foundation/F2WeakList/F2WeakPointerWeak.h"

namespace {

// Only the address matters: it is the association key, so it must stay one distinct variable.
const char f2WeakPointerAssociationKey = 0;

}  // namespace

std::shared_ptr<F2WeakPointer> F2WeakPointer::pointerWithObject(const std::shared_ptr<platform::Object>& object) {
    return F2WeakPointerWeak::create(object);
}

std::shared_ptr<F2WeakPointer> F2WeakPointer::weakPointer(const std::shared_ptr<platform::Object>& object) {
    if (!object || dynamic_cast<const F2WeakPointer*>(object.get()) != nullptr) return nullptr;
    // The factory returns the base type before it becomes void, so the static cast below recovers
    // exactly the pointer type that was stored.
    std::shared_ptr<void> pointer = AssociationAddition::associatedObjectWithKey(
        *object, &f2WeakPointerAssociationKey, [&object]() -> std::shared_ptr<void> { return pointerWithObject(object); });
    return std::static_pointer_cast<F2WeakPointer>(pointer);
}

std::shared_ptr<platform::Object> F2WeakPointer::object() const { return nullptr; }

void F2WeakPointer::setObject(const std::shared_ptr<platform::Object>&) {}

std::string F2WeakPointer::className() const { return "F2WeakPointer"; }

std::vector<std::string> F2WeakPointer::classChain() const { return {"F2WeakPointer", "Object"}; }
