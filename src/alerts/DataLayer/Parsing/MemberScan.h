#pragma once

// The members of a JSON object found by one pass over it, for readers that ask for many names:
// each look-up by name costs a walk of the object's map and a copy of the key, one pass costs
// one comparison of each member's name with the names wanted (most differ in length).

#include <cstddef>
#include <string_view>

#include <json/value.h>

namespace DurirUzidido::DataLayer {

// found[k] is the member named names[k], or null when there is none or `object` is no object.
template <std::size_t N>
void ScanMembers(const Json::Value& object, const std::string_view (&names)[N], const Json::Value* (&found)[N]) {
    for (auto& member : found) member = nullptr;
    if (!object.isObject()) return;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const char* end = nullptr;
        const char* begin = it.memberName(&end);
        const std::string_view name(begin, static_cast<std::size_t>(end - begin));
        for (std::size_t k = 0; k < N; ++k) {
            if (name == names[k]) {
                found[k] = &*it;
                break;
            }
        }
    }
}

}  // namespace DurirUzidido::DataLayer
