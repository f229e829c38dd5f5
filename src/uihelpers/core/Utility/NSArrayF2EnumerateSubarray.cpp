/*
 * Walks an array in slices whose position the block controls. With 5 elements, a start range of
 * {0, 2} and a block adding 2 to the location, the slices are {0, 2}, {2, 2} and {4, 1}.
 */
#include "src/uihelpers/core/Utility/NSArrayF2EnumerateSubarray.h"

#include <algorithm>

void NSArrayF2EnumerateSubarray::f2EnumerateSubarraysFromRange(
    const platform::Value::Array& array, platform::text::Range range,
    const std::function<void(const platform::Value::Array&, platform::text::Range&)>& block) {
    while (range.location < array.size()) {
        range.length = std::min(range.length, array.size() - range.location);
        const auto first = array.begin() + static_cast<std::ptrdiff_t>(range.location);
        const platform::Value::Array subarray(first, first + static_cast<std::ptrdiff_t>(range.length));
        // Taken after clipping, so only the block's own change counts as progress.
        const platform::text::Range before = range;
        block(subarray, range);
        if (range.location == before.location && range.length == before.length) break;
    }
}
