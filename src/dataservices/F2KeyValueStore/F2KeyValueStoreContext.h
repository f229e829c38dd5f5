#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

// One context of the key-value store as it was at one moment: its name and its dictionary of
// keys and values. Immutable. The typed readers convert as the store's do: numbers, booleans and
// numeric texts convert into one another; a missing or unconvertible value gives the default.
class F2KeyValueStoreContext {
public:
    static std::shared_ptr<const F2KeyValueStoreContext> create(std::string name, platform::Value dictionary);
    F2KeyValueStoreContext(std::string name, platform::Value dictionary);

    const std::string& name() const { return name_; }
    // The whole content, a dictionary.
    const platform::Value& dictionary() const { return dictionary_; }

    // The value under the key; null when there is none.
    const platform::Value& objectForKey(const std::string& key) const;
    std::optional<std::string> stringForKey(const std::string& key) const;
    std::optional<platform::Value::Array> arrayForKey(const std::string& key) const;
    std::int32_t integerForKey(const std::string& key, std::int32_t orDefault = 0) const;
    float floatForKey(const std::string& key, float orDefault = 0) const;
    double doubleForKey(const std::string& key, double orDefault = 0) const;
    bool boolForKey(const std::string& key, bool orDefault = false) const;

    // The conversions behind the typed readers, for a value read elsewhere (null: nothing stored).
    static std::optional<std::string> stringOf(const platform::Value& value);
    static std::optional<platform::Value::Array> arrayOf(const platform::Value& value);
    // 32-bit: a wider stored integer keeps its low 32 bits, as a 32-bit read of a number does.
    static std::int32_t integerOf(const platform::Value& value, std::int32_t orDefault);
    static double doubleOf(const platform::Value& value, double orDefault);
    static bool boolOf(const platform::Value& value, bool orDefault);

private:
    std::string name_;
    platform::Value dictionary_;
};
