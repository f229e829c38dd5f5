#pragma once

#include <cstddef>
#include <string>

// One section of an A-Z contact list: its initial (the header title: one whole character, ASCII
// letters upper-cased), the position of its first entry and its number of entries.
struct F2ContactSelectionSectionInfo {
    std::string letter;
    std::size_t offset = 0;
    std::size_t count = 0;

    bool operator==(const F2ContactSelectionSectionInfo&) const = default;
};
