#pragma once

#include <cstdint>
#include <string>

// One user's MSG9 greeting as the mail service returns it. Only `greeting` is shown; the other two
// fields are kept as received.
struct Msg9Item {
    std::int32_t id = 0;
    std::string firstText;
    std::string greeting;
};
