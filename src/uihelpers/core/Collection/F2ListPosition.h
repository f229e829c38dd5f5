#pragma once

#include <cstdint>
#include <string>

// A place in a sectioned list: section, then row.
struct F2ListPosition {
    std::uint64_t section = 0;
    std::uint64_t row = 0;
    bool operator==(const F2ListPosition&) const = default;
};

inline F2ListPosition F2ListPositionMake(std::uint64_t section, std::uint64_t row) { return {section, row}; }
// "{section: 2, row: 5}".
std::string NSStringFromF2ListPosition(F2ListPosition position);
