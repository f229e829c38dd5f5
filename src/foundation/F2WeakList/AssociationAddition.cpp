#include "src/foundation/F2WeakList/AssociationAddition.h"

#include <mutex>

#include "platform/foundation/Object.h"

namespace {

// One lock for every association made through here: recursive, as a creation block may itself
// ask for another object's association.
std::recursive_mutex& associationAdditionMutex() {
    static std::recursive_mutex* mutex = new std::recursive_mutex;
    return *mutex;
}

}  // namespace

std::shared_ptr<void> AssociationAddition::associatedObjectWithKey(const platform::Object& object, const void* key) {
    std::lock_guard lock(associationAdditionMutex());
    return object.associated(key);
}

void AssociationAddition::setAssociatedObject(platform::Object& object, std::shared_ptr<void> value, const void* key) {
    std::shared_ptr<void> previous;  // a replaced value goes after the lock
    std::lock_guard lock(associationAdditionMutex());
    previous = object.associated(key);
    object.setAssociated(key, std::move(value));
}

std::shared_ptr<void> AssociationAddition::associatedObjectWithKey(
    platform::Object& object, const void* key, const std::function<std::shared_ptr<void>()>& creationBlock) {
    std::lock_guard lock(associationAdditionMutex());
    std::shared_ptr<void> value = object.associated(key);
    if (value || !creationBlock) return value;
    value = creationBlock();
    if (value) object.setAssociated(key, value);
    return value;
}
