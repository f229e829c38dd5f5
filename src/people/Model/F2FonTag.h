#pragma once

#include <cstdint>
#include <string>

namespace platform {
class Value;
}

// A tag of a phone-directory record (kept for readers; nothing shows it yet).
struct F2FonTag {
    std::int32_t type = 0;
    std::string tag;
    std::int32_t count = 0;

    static F2FonTag fromJson(const platform::Value& json);
};
