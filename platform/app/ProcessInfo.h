#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// Facts about the running process that the application watches.
// The resident set of the process in bytes; nothing when the system does not say.
std::optional<std::uint64_t> residentMemoryBytes();

}  // namespace platform
