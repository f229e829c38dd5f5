#pragma once

#include <cstdint>
#include <string>

namespace platform {
class Value;
}

// One telephone number of a phone-directory person: its label, the number as dialled, the in-house
// extension and the order the directory suggests (carried, never used to reorder).
struct F2FonPhoneNumber {
    std::string type;
    std::string number;
    std::string tieExtension;
    std::int32_t displayOrder = 0;

    static F2FonPhoneNumber fromJson(const platform::Value& json);
};
