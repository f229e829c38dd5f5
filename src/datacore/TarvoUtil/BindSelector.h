#pragma once

#include <memory>
#include <type_traits>

namespace Tarvo {

// A callable that sends a one-argument member function (the selector) to a target, handing it
// the call's argument by address, synchronously on the calling thread. With `retain` the callable
// keeps the target alive for its own lifetime; without, it holds the target weakly and does
// nothing once the target is gone. A selector taking `const A*` is called with the caller's own
// argument; one taking `A*` gets a copy that it may change.
template <typename T, typename A>
auto BindSelector(void (T::*selector)(A*), const std::shared_ptr<T>& target, bool retain) {
    using Argument = std::conditional_t<std::is_const_v<A>, const std::remove_cv_t<A>&, std::remove_cv_t<A>>;
    return [selector, strong = retain ? target : std::shared_ptr<T>(), weak = std::weak_ptr<T>(target)](
               Argument argument) {
        const std::shared_ptr<T> receiver = strong ? strong : weak.lock();
        if (receiver) ((*receiver).*selector)(&argument);
    };
}

}  // namespace Tarvo
