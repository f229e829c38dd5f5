#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace Tarvo {

// Binds a member function of an object owned by a shared pointer to a weak reference of it, with
// any leading arguments fixed: calling the result takes a strong reference first and does nothing
// once the object is gone. The result returns nothing (a call may not happen at all).
//     timer.onFire(Tarvo::BindWeakly(&Queue::sync, self));
template <typename Method, typename T, typename... Fixed>
auto BindWeakly(Method method, const std::shared_ptr<T>& object, Fixed&&... fixed) {
    return [method, weak = std::weak_ptr<T>(object), ... fixed = std::forward<Fixed>(fixed)](auto&&... args) {
        if (const std::shared_ptr<T> strong = weak.lock()) {
            std::invoke(method, strong.get(), fixed..., std::forward<decltype(args)>(args)...);
        }
    };
}

// The same from inside the object (`this`). Binding needs the object to be owned by a shared
// pointer already (it derives from std::enable_shared_from_this): otherwise std::bad_weak_ptr.
template <typename Method, typename T, typename... Fixed>
auto BindWeakly(Method method, T* object, Fixed&&... fixed) {
    std::shared_ptr<T> owned = std::static_pointer_cast<T>(object->shared_from_this());
    return BindWeakly(method, owned, std::forward<Fixed>(fixed)...);
}

}  // namespace Tarvo
