#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "src/foundation/F2WeakList/F2WeakList.h"
#include "src/theme/core/Observers/F2MethodForwarder.h"

namespace platform {
class Object;
}

// One weak observer list per key (a key's list is made on first use and kept). Observers are
// never owned: one that goes away drops out by itself. A broadcast calls the observers of a key
// in the order they were added, over a snapshot taken under the lock and called outside it, so an
// observer may add or remove observers (itself included) while it is called; such changes reach
// the next broadcast, not the one under way. Adding, removing and snapshots are safe from any
// thread; observers are called on the broadcasting thread.
class F2KeyedObservers {
public:
    F2KeyedObservers();
    ~F2KeyedObservers();
    F2KeyedObservers(const F2KeyedObservers&) = delete;
    F2KeyedObservers& operator=(const F2KeyedObservers&) = delete;

    // An observer already in the key's list is not added twice.
    void addObserver(const std::shared_ptr<platform::Object>& observer, const std::string& key);
    // Nothing happens for a key without a list.
    void removeObserver(const platform::Object* observer, const std::string& key);
    void removeObserver(const std::shared_ptr<platform::Object>& observer, const std::string& key) {
        removeObserver(observer.get(), key);
    }
    // From the lists of every key.
    void removeObserver(const platform::Object* observer);
    void removeObserver(const std::shared_ptr<platform::Object>& observer) { removeObserver(observer.get()); }

    // The key's live observers in the order added; nothing for a key that has no list.
    std::optional<std::vector<std::shared_ptr<platform::Object>>> observersForKey(const std::string& key) const;

    // Calls `selector` on each observer of the key that implements `Interface`, skipping the others.
    template <class Interface, class Result, class... Parameters, class... Arguments>
    void performSelector(const std::string& key, Result (Interface::*selector)(Parameters...), Arguments&&... arguments) const {
        callForwarderForKey(key).call(selector, std::forward<Arguments>(arguments)...);
    }

    // A forwarder over the key's snapshot (empty for a key without a list).
    F2MethodForwarder callForwarderForKey(const std::string& key) const;

private:
    // The key's list (nullptr when it has none) / made on first use.
    std::shared_ptr<F2WeakList> listForKey(const std::string& key) const;
    std::shared_ptr<F2WeakList> makeListForKey(const std::string& key);

    mutable std::mutex observersMutex_;  // guards m_observers (not the lists, which guard themselves)
    std::map<std::string, std::shared_ptr<F2WeakList>> m_observers;
};
