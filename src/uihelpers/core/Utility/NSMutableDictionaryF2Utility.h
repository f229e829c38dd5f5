#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class NSMutableDictionaryF2Utility {
public:
    NSMutableDictionaryF2Utility() = delete;
    // Stores the object only when there is one; otherwise the dictionary stays as it was.
    static void setObjectIfNonNil(platform::Value::Dictionary& dictionary, const std::optional<platform::Value>& object,
                                  const std::string& key) {
        if (object) dictionary.insert_or_assign(key, *object);
    }
};
