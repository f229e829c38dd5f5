#pragma once

#include <cstdint>

// The platform's "not found" index (the largest signed 32-bit value), as the grid's questions
// and answers use it.
inline constexpr std::uint32_t kG2GridNotFound = 0x7FFFFFFF;
