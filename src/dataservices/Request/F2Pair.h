#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Value.h"

// An immutable pair of two values, either of which may be null. The pairs of a '|'-delimited
// transaction reply hold texts on both sides.
class F2Pair {
public:
    using Array = std::vector<std::shared_ptr<const F2Pair>>;

    static std::shared_ptr<const F2Pair> pairWithKey(platform::Value key, platform::Value value);
    static std::shared_ptr<const F2Pair> create(platform::Value key, platform::Value value);

    F2Pair(platform::Value key, platform::Value value);

    const platform::Value& key() const { return key_; }
    const platform::Value& value() const { return value_; }

    // A dictionary from each pair's key (its text form) to its value. When a key occurs more than
    // once the later pair wins; a pair whose key is null or no text/number is left out.
    static platform::Value dictionaryFromPairs(const Array& pairs);

private:
    const platform::Value key_;
    const platform::Value value_;
};
