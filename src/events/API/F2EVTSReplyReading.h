#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

// Small readers of reply members shared by the list and detail requesters.
namespace evts_reply {

// The member when it is a text, else none.
inline std::optional<std::string> text(const platform::Value& value) {
    if (const auto* s = value.string()) return *s;
    return std::nullopt;
}

// The member's integer value (numbers and numeric texts), 0 when missing.
inline long long integer(const platform::Value& value) { return static_cast<long long>(value.intValue(0)); }

}  // namespace evts_reply
