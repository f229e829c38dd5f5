/*
 * Copies each element's string form into a new vector, so result index i matches element i.
 */
#include "src/uihelpers/core/Utility/NSArrayF2STL.h"

std::vector<std::string> NSArrayF2STL::f2StringVector(const platform::Value::Array& array) {
    std::vector<std::string> strings;
    strings.reserve(array.size());
    for (const auto& element : array) strings.push_back(element.stringValue());
    return strings;
}
