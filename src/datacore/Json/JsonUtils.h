#pragma once

#include <string>

namespace Json {
class Value;
}

// Small operations on JsonCpp arrays.
namespace JsonUtils {

// Whether `array` is an array holding an element equal to `value`.
bool arrayHasElement(const ::Json::Value& array, const ::Json::Value& value);
// Removes every element equal to the text, keeping the order of the others. Nothing for a value
// that is not an array.
void RemoveElementFromArray(::Json::Value& array, const std::string& text);

}  // namespace JsonUtils
