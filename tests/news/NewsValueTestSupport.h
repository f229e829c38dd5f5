#pragma once
// Values the news model tests build their lists and parameters from.

#include <initializer_list>
#include <utility>

#include "platform/foundation/Value.h"

namespace news_test {

// An array value of the texts, in their order.
inline platform::Value strings(std::initializer_list<const char*> texts) {
    platform::Value::Array array;
    for (const char* text : texts) array.emplace_back(text);
    return platform::Value(std::move(array));
}

}  // namespace news_test
