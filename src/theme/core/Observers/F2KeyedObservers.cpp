#include "src/theme/core/Observers/F2KeyedObservers.h"

#include <algorithm>

#include "platform/foundation/Object.h"

F2KeyedObservers::F2KeyedObservers() = default;
F2KeyedObservers::~F2KeyedObservers() = default;

// The lists are thread-safe on their own, and they drop the strong references they take of their
// members only after their own lock. They are called outside observersMutex_: a member whose last
// reference goes there may be destroyed on this thread and remove itself in its destructor, which
// must not find observersMutex_ already held.
std::shared_ptr<F2WeakList> F2KeyedObservers::listForKey(const std::string& key) const {
    std::lock_guard lock(observersMutex_);
    auto found = m_observers.find(key);
    return found == m_observers.end() ? nullptr : found->second;
}

std::shared_ptr<F2WeakList> F2KeyedObservers::makeListForKey(const std::string& key) {
    std::lock_guard lock(observersMutex_);
    auto& list = m_observers[key];
    if (!list) list = std::make_shared<F2WeakList>();
    return list;
}

void F2KeyedObservers::addObserver(const std::shared_ptr<platform::Object>& observer, const std::string& key) {
    if (!observer) return;
    makeListForKey(key)->addObject(observer);
}

void F2KeyedObservers::removeObserver(const platform::Object* observer, const std::string& key) {
    if (auto list = listForKey(key)) list->removeObject(observer);
}

void F2KeyedObservers::removeObserver(const platform::Object* observer) {
    std::vector<std::shared_ptr<F2WeakList>> lists;
    {
        std::lock_guard lock(observersMutex_);
        lists.reserve(m_observers.size());
        for (const auto& [key, list] : m_observers) lists.push_back(list);
    }
    for (const auto& list : lists) list->removeObject(observer);
}

std::optional<std::vector<std::shared_ptr<platform::Object>>> F2KeyedObservers::observersForKey(const std::string& key) const {
    auto list = listForKey(key);
    if (!list) return std::nullopt;
    std::vector<std::shared_ptr<platform::Object>> members = list->array();
    // The weak list hands out its newest member first; observers are called oldest first.
    std::reverse(members.begin(), members.end());
    return members;
}

F2MethodForwarder F2KeyedObservers::callForwarderForKey(const std::string& key) const {
    return F2MethodForwarder(observersForKey(key).value_or(std::vector<std::shared_ptr<platform::Object>>{}));
}
