#pragma once

#include <memory>
#include <vector>

// Sending one message to every element of a list that answers it.
namespace F2Utils {

// Calls `selector` with `arguments` on each element, in order, that implements `Interface` (the
// protocol that declares the operation); elements that do not are skipped silently, as are null
// elements. The list is copied first, so the calls may change the original.
template <class Interface, class Element, class Result, class... Parameters, class... Arguments>
void performSelectorOnObjects(const std::vector<std::shared_ptr<Element>>& objects, Result (Interface::*selector)(Parameters...),
                              Arguments&&... arguments) {
    auto snapshot = objects;
    for (const auto& object : snapshot) {
        if (auto* target = dynamic_cast<Interface*>(object.get())) (target->*selector)(arguments...);
    }
}

}  // namespace F2Utils
