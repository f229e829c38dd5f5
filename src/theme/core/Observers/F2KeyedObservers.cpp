#include "src/theme/core/Observers/F2KeyedObservers.h"

#include <algorithm>

#include "platform/foundation/Object.h"

F2KeyedObservers::F2KeyedObservers() = default;
F2KeyedObservers::~F2KeyedObservers() = default;

void F2KeyedObservers::addObserver(const std::shared_ptr<platform::Object>& observer, const std::string& key) {
    if (!observer) return;
    std::lock_guard lock(observersMutex_);
    auto& list = m_observers[key];
    if (!list) list = std::make_shared<F2WeakList>();
    list->addObject(observer);
}

void F2KeyedObservers::removeObserver(const platform::Object* observer, const std::string& key) {
    std::lock_guard lock(observersMutex_);
    auto found = m_observers.find(key);
    if (found != m_observers.end()) found->second->removeObject(observer);
}

void F2KeyedObservers::removeObserver(const platform::Object* observer) {
    std::lock_guard lock(observersMutex_);
    for (auto& [key, list] : m_observers) list->removeObject(observer);
}

std::optional<std::vector<std::shared_ptr<platform::Object>>> F2KeyedObservers::observersForKey(const std::string& key) const {
    std::vector<std::shared_ptr<platform::Object>> members;
    {
        std::lock_guard lock(observersMutex_);
        auto found = m_observers.find(key);
        if (found == m_observers.end()) return std::nullopt;
        members = found->second->array();
    }
    // The weak list hands out its newest member first; observers are called oldest first.
    std::reverse(members.begin(), members.end());
    return members;
}

F2MethodForwarder F2KeyedObservers::callForwarderForKey(const std::string& key) const {
    return F2MethodForwarder(observersForKey(key).value_or(std::vector<std::shared_ptr<platform::Object>>{}));
}
