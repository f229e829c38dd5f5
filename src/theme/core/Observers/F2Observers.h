#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "src/theme/core/Observers/F2KeyedObservers.h"

// One weak observer list with the behaviour of `F2KeyedObservers` (registration order, snapshot
// broadcasts, removal during a broadcast safe), kept under the empty key.
class F2Observers {
public:
    void addObserver(const std::shared_ptr<platform::Object>& observer) { m_observers.addObserver(observer, ""); }
    void removeObserver(const platform::Object* observer) { m_observers.removeObserver(observer, ""); }
    void removeObserver(const std::shared_ptr<platform::Object>& observer) { removeObserver(observer.get()); }

    // The live observers in the order added.
    std::vector<std::shared_ptr<platform::Object>> observers() const {
        return m_observers.observersForKey("").value_or(std::vector<std::shared_ptr<platform::Object>>{});
    }

    template <class Interface, class Result, class... Parameters, class... Arguments>
    void performSelector(Result (Interface::*selector)(Parameters...), Arguments&&... arguments) const {
        m_observers.performSelector("", selector, std::forward<Arguments>(arguments)...);
    }

    F2MethodForwarder callForwarder() const { return m_observers.callForwarderForKey(""); }

private:
    F2KeyedObservers m_observers;
};
