#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/foundation/Object.h"
#include "src/theme/core/Observers/F2FakeObject.h"

// A call passed on to every member of a fixed list of receivers that understands it: each
// receiver that implements the protocol class declaring the operation is called, in list order;
// the others are skipped, so a call that no receiver understands does nothing. The list is the
// snapshot taken when the forwarder was made: receivers added or removed during the calls do not
// change it. A call that no receiver understands goes to the fake object's empty operation instead.
class F2MethodForwarder {
public:
    explicit F2MethodForwarder(std::vector<std::shared_ptr<platform::Object>> objects)
        : m_objects(std::move(objects)), m_fakeObject(std::make_shared<F2FakeObject>()) {}

    // Calls `selector` on each receiver of the protocol `Interface`. For an operation with a
    // result, the result of the last receiver called (nothing when none was).
    template <class Interface, class Result, class... Parameters, class... Arguments>
    auto call(Result (Interface::*selector)(Parameters...), Arguments&&... arguments) const {
        bool understood = false;
        if constexpr (std::is_void_v<Result>) {
            for (const auto& object : m_objects) {
                if (auto* target = dynamic_cast<Interface*>(object.get())) {
                    (target->*selector)(arguments...);
                    understood = true;
                }
            }
            if (!understood) m_fakeObject->F2MethodForwarder_emptyMethodToPreventCrashIfNoElementRespondsToSelector();
        } else {
            std::optional<Result> last;
            for (const auto& object : m_objects) {
                if (auto* target = dynamic_cast<Interface*>(object.get())) {
                    last = (target->*selector)(arguments...);
                    understood = true;
                }
            }
            if (!understood) m_fakeObject->F2MethodForwarder_emptyMethodToPreventCrashIfNoElementRespondsToSelector();
            return last;
        }
    }

    const std::vector<std::shared_ptr<platform::Object>>& objects() const { return m_objects; }
    const std::shared_ptr<F2FakeObject>& fakeObject() const { return m_fakeObject; }
    // True when no receiver implements `Interface`: a call of it would reach only the fake object.
    template <class Interface>
    bool isEmptyMethodSignature() const {
        for (const auto& object : m_objects)
            if (dynamic_cast<Interface*>(object.get())) return false;
        return true;
    }

private:
    std::vector<std::shared_ptr<platform::Object>> m_objects;
    std::shared_ptr<F2FakeObject> m_fakeObject;
};
