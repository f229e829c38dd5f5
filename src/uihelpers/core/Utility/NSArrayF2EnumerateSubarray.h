#pragma once

#include <cstddef>
#include <functional>

#include "platform/foundation/Value.h"
#include "platform/text/Range.h"

class NSArrayF2EnumerateSubarray {
public:
    NSArrayF2EnumerateSubarray() = delete;
    // While the range starts inside the array: clips its length to the elements left (written back
    // into the range) and calls the block with that subarray and the range, which the block moves
    // on. A block that leaves the range where it was ends the walk (it would never finish).
    static void f2EnumerateSubarraysFromRange(
        const platform::Value::Array& array, platform::text::Range range,
        const std::function<void(const platform::Value::Array& subarray, platform::text::Range& range)>& block);
};
