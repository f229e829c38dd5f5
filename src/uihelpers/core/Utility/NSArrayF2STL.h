#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class NSArrayF2STL {
public:
    NSArrayF2STL() = delete;
    // One UTF-8 text per element, in order (elements that are no strings give their usual text).
    static std::vector<std::string> f2StringVector(const platform::Value::Array& array);
};
