/*
 * Searches JsonCpp arrays by value, one element after another; a value of another kind, null
 * included, holds nothing and stays unchanged.
 */
#include "src/datacore/Json/JsonUtils.h"

#include <json/json.h>

namespace JsonUtils {

bool arrayHasElement(const ::Json::Value& array, const ::Json::Value& value) {
    if (!array.isArray()) return false;
    for (const auto& element : array) {
        if (element == value) return true;
    }
    return false;
}

void RemoveElementFromArray(::Json::Value& array, const std::string& text) {
    if (!array.isArray()) return;
    const ::Json::Value needle(text);
    ::Json::Value kept(::Json::arrayValue);
    for (const auto& element : array) {
        if (element != needle) kept.append(element);
    }
    // Swapping in the finished copy avoids removing elements while iterating.
    array.swap(kept);
}

}  // namespace JsonUtils
