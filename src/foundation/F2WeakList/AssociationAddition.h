#pragma once

#include <functional>
#include <memory>

namespace platform {
class Object;
}

// Associated objects with one lock over look-up and creation: `associatedObjectWithKey` with a
// creation block looks up and creates under the same lock, so concurrent first requests for one
// object and key create one value. Keys are opaque (by convention the address of a static of the
// code that owns the key). Any thread.
class AssociationAddition {
public:
    AssociationAddition() = delete;

    // The value associated under `key`, or null.
    static std::shared_ptr<void> associatedObjectWithKey(const platform::Object& object, const void* key);
    // Associates `value` under `key`, kept alive with the object (null removes the entry).
    static void setAssociatedObject(platform::Object& object, std::shared_ptr<void> value, const void* key);
    // The associated value, or else the block's value, associated under `key` and returned.
    static std::shared_ptr<void> associatedObjectWithKey(platform::Object& object, const void* key,
                                                         const std::function<std::shared_ptr<void>()>& creationBlock);
};
