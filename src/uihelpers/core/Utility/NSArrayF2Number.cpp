/*
 * Converts between number arrays and indexes, using a shared list in which element i holds the
 * number i and which only grows.
 */
#include "src/uihelpers/core/Utility/NSArrayF2Number.h"

#include <mutex>

namespace {

std::mutex sharedNumbersMutex;  // guards sharedNumbers
std::vector<platform::Value> sharedNumbers;

}  // namespace

std::vector<platform::Value> NSArrayF2Number::arrayOfNumbersInRange(std::size_t location, std::size_t length) {
    std::lock_guard lock(sharedNumbersMutex);
    // With 3 numbers cached, location 2 and length 3 give end 5: 3 and 4 are appended and 2, 3, 4
    // returned.
    const std::size_t end = location + length;
    while (sharedNumbers.size() < end) sharedNumbers.emplace_back(static_cast<std::int64_t>(sharedNumbers.size()));
    return {sharedNumbers.begin() + static_cast<std::ptrdiff_t>(location), sharedNumbers.begin() + static_cast<std::ptrdiff_t>(end)};
}

std::set<std::size_t> NSArrayF2Number::indexSetOfNumbers(const platform::Value::Array& array) {
    std::set<std::size_t> indexes;
    for (const auto& element : array) {
        // Other elements are skipped, and repeated numbers collapse in the set.
        if (element.isNumber()) indexes.insert(static_cast<std::size_t>(element.intValue()));
    }
    return indexes;
}
