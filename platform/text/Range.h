#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::text {

// A stretch of text counted in UTF-16 code units, the unit in which the system's text ranges,
// cursor positions and match positions are given. A search that finds nothing answers
// `{Range::notFound, 0}`. `notFound` is the largest signed size, so `end()` of any range built
// from it cannot wrap.
struct Range {
    static constexpr std::size_t notFound = static_cast<std::size_t>(PTRDIFF_MAX);

    std::size_t location = notFound;
    std::size_t length = 0;

    bool found() const { return location != notFound; }
    std::size_t end() const { return location + length; }
    bool contains(std::size_t index) const { return index >= location && index - location < length; }

    bool operator==(const Range&) const = default;
};

}  // namespace platform::text
