#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/foundation/Value.h"

namespace Tarvo::Sql {

// One value for a statement parameter: NULL, an integer, a real, a text or a blob. Texts are
// bound with their length, so they may hold any bytes (a NUL included). Made by `bind`.
struct Bound {
    struct Blob {
        platform::Data bytes;
    };
    std::variant<std::nullptr_t, std::int64_t, double, std::string, Blob> value;
};

inline Bound bind(std::nullptr_t) { return {nullptr}; }
template <typename T>
    requires std::is_integral_v<T>
Bound bind(T number) {
    return {static_cast<std::int64_t>(number)};
}
inline Bound bind(double number) { return {number}; }
inline Bound bind(std::string text) { return {std::move(text)}; }
inline Bound bind(std::string_view text) { return {std::string(text)}; }
inline Bound bind(const char* text) { return {std::string(text)}; }
inline Bound bind(platform::Data bytes) { return {Bound::Blob{std::move(bytes)}}; }

}  // namespace Tarvo::Sql
