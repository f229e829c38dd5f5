/*
 * Keeps weak entries in a vector, oldest first, behind one mutex. Adding appends, while the walks
 * run from the back, turn each entry into a strong reference and erase those that are dead. The
 * strong references are collected outside the lock's scope, because releasing the last one runs
 * the object's destructor, which may call removeObject on this same list, and the mutex is not
 * recursive.
 */
#include "src/foundation/F2WeakList/F2WeakList.h"

#include "src/foundation/F2WeakList/F2WeakPointer.h"

F2WeakList::F2WeakList() : F2WeakList(16) {}

F2WeakList::F2WeakList(std::size_t capacity) { m_objects.reserve(capacity); }

F2WeakList::F2WeakList(const F2WeakList& other) {
    std::lock_guard lock(other.entriesMutex_);
    m_objects = other.m_objects;
}

F2WeakList& F2WeakList::operator=(const F2WeakList& other) {
    if (this == &other) return *this;
    std::vector<std::shared_ptr<F2WeakPointer>> copied;
    {
        // The two locks are taken one after the other, never together, so two threads assigning a
        // pair of lists to each other cannot deadlock.
        std::lock_guard lock(other.entriesMutex_);
        copied = other.m_objects;
    }
    std::lock_guard lock(entriesMutex_);
    m_objects.swap(copied);  // the replaced entries go after the lock
    return *this;
}

F2WeakList::~F2WeakList() = default;

void F2WeakList::addObject(const std::shared_ptr<platform::Object>& object) {
    std::shared_ptr<F2WeakPointer> pointer = F2WeakPointer::weakPointer(object);
    if (!pointer) return;  // no object, or a weak pointer (which has none of its own)
    // Has to run before the lock below, since containsObject takes the same mutex. It also prunes
    // dead entries before the list grows.
    if (containsObject(object.get())) return;
    std::lock_guard lock(entriesMutex_);
    // Checked again under the same lock as the insertion, for two threads adding one object.
    for (const auto& entry : m_objects) {
        // Comparing pointers is enough, because one object has one shared weak pointer.
        if (entry == pointer) return;
    }
    m_objects.push_back(std::move(pointer));
}

void F2WeakList::removeObject(const platform::Object* object) {
    std::vector<std::shared_ptr<platform::Object>> released;  // last references go after the lock
    std::lock_guard lock(entriesMutex_);
    // Walking backwards means an erase shifts only entries already visited.
    for (std::size_t i = m_objects.size(); i-- > 0;) {
        std::shared_ptr<platform::Object> member = m_objects[i]->safePointer();
        if (!member || member.get() == object) m_objects.erase(m_objects.begin() + static_cast<std::ptrdiff_t>(i));
        if (member) released.push_back(std::move(member));
    }
}

void F2WeakList::removeAllObjects() {
    std::vector<std::shared_ptr<F2WeakPointer>> removed;
    std::lock_guard lock(entriesMutex_);
    // The swap empties the list under the lock; the old entries are destroyed after it is
    // released.
    removed.swap(m_objects);
}

bool F2WeakList::containsObject(const platform::Object* object) const {
    std::vector<std::shared_ptr<platform::Object>> seen;  // last references go after the lock
    bool found = false;
    std::lock_guard lock(entriesMutex_);
    for (std::size_t i = m_objects.size(); i-- > 0;) {
        std::shared_ptr<platform::Object> member = m_objects[i]->safePointer();
        if (!member) {
            m_objects.erase(m_objects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (member.get() == object) found = true;
        seen.push_back(std::move(member));
    }
    return found;
}

std::vector<std::shared_ptr<platform::Object>> F2WeakList::array() const {
    std::vector<std::shared_ptr<platform::Object>> members;
    std::lock_guard lock(entriesMutex_);
    members.reserve(m_objects.size());
    // For entries A, dead, C this yields C, then A, and leaves A and C stored.
    for (std::size_t i = m_objects.size(); i-- > 0;) {
        std::shared_ptr<platform::Object> member = m_objects[i]->safePointer();
        if (!member) {
            m_objects.erase(m_objects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        members.push_back(std::move(member));
    }
    return members;
}

std::size_t F2WeakList::count() const { return array().size(); }
