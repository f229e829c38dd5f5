#pragma once

#include <cstddef>
#include <set>
#include <vector>

#include "platform/foundation/Value.h"

class NSArrayF2Number {
public:
    NSArrayF2Number() = delete;
    // The numbers location ... location + length - 1, taken from one shared list of 0, 1, 2, ...
    // that grows as far as a request needs. Safe from any thread.
    static std::vector<platform::Value> arrayOfNumbersInRange(std::size_t location, std::size_t length);
    // The unsigned values of the elements that are numbers; other elements are skipped.
    static std::set<std::size_t> indexSetOfNumbers(const platform::Value::Array& array);
};
