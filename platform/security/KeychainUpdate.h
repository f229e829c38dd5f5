#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace platform::security {

// The attributes an update changes; those left empty keep their value.
struct KeychainUpdate {
    std::optional<Data> data;
    std::optional<std::string> label;
    std::optional<std::string> accessibility;
};

}  // namespace platform::security
