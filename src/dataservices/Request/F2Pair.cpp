#include "src/dataservices/Request/F2Pair.h"

#include <utility>

std::shared_ptr<const F2Pair> F2Pair::pairWithKey(platform::Value key, platform::Value value) {
    return std::make_shared<const F2Pair>(std::move(key), std::move(value));
}

std::shared_ptr<const F2Pair> F2Pair::create(platform::Value key, platform::Value value) {
    return pairWithKey(std::move(key), std::move(value));
}

F2Pair::F2Pair(platform::Value key, platform::Value value) : key_(std::move(key)), value_(std::move(value)) {}

platform::Value F2Pair::dictionaryFromPairs(const Array& pairs) {
    platform::Value dictionary = platform::Value::dictionary();
    for (const auto& pair : pairs) {
        if (!pair) continue;
        const auto& key = pair->key();
        if (!key.isString() && !key.isNumber()) continue;
        dictionary[key.stringValue()] = pair->value();
    }
    return dictionary;
}
