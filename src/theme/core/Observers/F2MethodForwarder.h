#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/foundation/Object.h"

// A call passed on to every member of a fixed list of receivers that understands it: each
// receiver that implements the protocol class declaring the operation is called, in list order;
// the others are skipped, so a call that no receiver understands does nothing. The list is the
// snapshot taken when the forwarder was made: receivers added or removed during the calls do not
// change it.
class F2MethodForwarder {
public:
    explicit F2MethodForwarder(std::vector<std::shared_ptr<platform::Object>> objects) : m_objects(std::move(objects)) {}

    // Calls `selector` on each receiver of the protocol `Interface`. For an operation with a
    // result, the result of the last receiver called (nothing when none was).
    template <class Interface, class Result, class... Parameters, class... Arguments>
    auto call(Result (Interface::*selector)(Parameters...), Arguments&&... arguments) const {
        if constexpr (std::is_void_v<Result>) {
            for (const auto& object : m_objects) {
                if (auto* target = dynamic_cast<Interface*>(object.get())) (target->*selector)(arguments...);
            }
        } else {
            std::optional<Result> last;
            for (const auto& object : m_objects) {
                if (auto* target = dynamic_cast<Interface*>(object.get())) last = (target->*selector)(arguments...);
            }
            return last;
        }
    }

    const std::vector<std::shared_ptr<platform::Object>>& objects() const { return m_objects; }

private:
    std::vector<std::shared_ptr<platform::Object>> m_objects;
};
