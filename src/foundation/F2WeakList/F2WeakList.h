#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/foundation/Object.h"

class F2WeakPointer;

// A list that holds its members weakly, each at most once, in the order added. Dead members
// vanish by themselves: every walk over the list drops entries whose object is gone. Members
// are held through their shared weak pointer (`F2WeakPointer::weakPointer`), so lists holding
// one object share one pointer.
//
// Typical use by an observable: `addObject` the observer; to notify, take `array()` (a snapshot of
// strong references, newest first) and call each, so observers may add or remove themselves
// meanwhile; `removeObject` on unsubscribing (also from the observer's destructor, by address).
// Every operation, copying included, holds the list's lock. Any thread.
class F2WeakList {
public:
    F2WeakList();  // room for 16
    explicit F2WeakList(std::size_t capacity);
    // A copy shares the weak pointers: an object that dies vanishes from both.
    F2WeakList(const F2WeakList& other);
    F2WeakList& operator=(const F2WeakList& other);
    ~F2WeakList();

    void addObject(const std::shared_ptr<platform::Object>& object);
    // Removes every entry of that object (by identity) and every dead entry.
    void removeObject(const platform::Object* object);
    void removeObject(const std::shared_ptr<platform::Object>& object) { removeObject(object.get()); }
    void removeAllObjects();
    // Whether a live entry holds that object; visits (and prunes) the whole list.
    bool containsObject(const platform::Object* object) const;
    bool containsObject(const std::shared_ptr<platform::Object>& object) const { return containsObject(object.get()); }
    // The live members, newest first.
    std::vector<std::shared_ptr<platform::Object>> array() const;
    // The number of live members.
    std::size_t count() const;

    // The live members that are a T (an observer interface, say), newest first.
    template <typename T>
    std::vector<std::shared_ptr<T>> arrayOf() const {
        std::vector<std::shared_ptr<T>> members;
        for (auto& object : array()) {
            if (auto member = std::dynamic_pointer_cast<T>(object)) members.push_back(std::move(member));
        }
        return members;
    }

private:
    mutable std::mutex entriesMutex_;  // guards m_objects
    mutable std::vector<std::shared_ptr<F2WeakPointer>> m_objects;
};
