#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/foundation/Date.h"

namespace platform {

using Data = std::vector<std::uint8_t>;

// The one value type for property lists, JSON objects and the dictionaries, arrays, numbers,
// strings, data and dates that the system passes around. Bool is kept apart from numbers:
// a merge or a comparison never treats true as 1. Dictionaries keep their keys sorted, so
// writing is deterministic.
class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Data, Date, Array, Dictionary };
    using Array = std::vector<Value>;
    using Dictionary = std::map<std::string, Value, std::less<>>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    Value(T i) : v_(static_cast<std::int64_t>(i)) {}
    Value(double d) : v_(d) {}
    Value(float d) : v_(static_cast<double>(d)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(platform::Data d) : v_(std::move(d)) {}
    Value(platform::Date d) : v_(d) {}
    Value(Array a) : v_(std::move(a)) {}
    Value(Dictionary d) : v_(std::move(d)) {}

    static Value array(std::initializer_list<Value> items = {}) { return Value(Array(items)); }
    static Value dictionary(std::initializer_list<std::pair<const std::string, Value>> items = {}) {
        return Value(Dictionary(items));
    }

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isReal() const { return type() == Type::Real; }
    bool isNumber() const { return isInteger() || isReal(); }
    bool isString() const { return type() == Type::String; }
    bool isData() const { return type() == Type::Data; }
    bool isDate() const { return type() == Type::Date; }
    bool isArray() const { return type() == Type::Array; }
    bool isDictionary() const { return type() == Type::Dictionary; }

    // Lenient conversions in the manner of number and string objects: bool, integer, real and
    // numeric strings convert into one another; anything else gives the fallback.
    bool boolValue(bool fallback = false) const;
    std::int64_t intValue(std::int64_t fallback = 0) const;
    double doubleValue(double fallback = 0) const;
    // Strings as they are, numbers and bools in their usual text; anything else the fallback.
    std::string stringValue(std::string_view fallback = {}) const;

    // Strict access: a pointer to the held value, or null when the type differs.
    const std::string* string() const { return std::get_if<std::string>(&v_); }
    const platform::Data* data() const { return std::get_if<platform::Data>(&v_); }
    const platform::Date* date() const { return std::get_if<platform::Date>(&v_); }
    const Array* arrayPtr() const { return std::get_if<Array>(&v_); }
    Array* arrayPtr() { return std::get_if<Array>(&v_); }
    const Dictionary* dictionaryPtr() const { return std::get_if<Dictionary>(&v_); }
    Dictionary* dictionaryPtr() { return std::get_if<Dictionary>(&v_); }

    // Strict access that throws std::invalid_argument when the type differs.
    const Array& asArray() const;
    Array& asArray();
    const Dictionary& asDictionary() const;
    Dictionary& asDictionary();

    // Dictionary access. The const forms give a shared null value when the key is missing or
    // this is no dictionary; the mutable form turns a null value into an empty dictionary.
    const Value& operator[](std::string_view key) const;
    Value& operator[](std::string_view key);
    const Value* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    bool erase(std::string_view key);
    // Follows a dotted path of dictionary keys ("a.b.c"); null value when any step is missing.
    const Value& valueForKeyPath(std::string_view path) const;

    // Array access. Out of range gives the shared null value; append turns null into an array.
    // The non-const form exists so that `v[0]` on a mutable value picks index access rather than
    // a key made from a null pointer; it reads the same way (modify items through asArray()).
    const Value& operator[](std::size_t index) const;
    const Value& operator[](std::size_t index) { return static_cast<const Value&>(*this)[index]; }
    void append(Value v);
    // Number of items of an array or dictionary, bytes of data, bytes of a string; else 0.
    std::size_t size() const;

    friend bool operator==(const Value& a, const Value& b);

    // The text that a "%@" log line shows for this value: strings bare, numbers plainly,
    // arrays "( a, b )" and dictionaries "{ key = value; }" over indented lines, data as
    // "<0a1b2c>", dates as "2024-01-02 03:04:05 +0000".
    std::string description() const;

    static const Value& null();

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, platform::Data, platform::Date, Array, Dictionary> v_;
};

// Deep merge: every key of `override` replaces the same key of `base`, except that two
// dictionaries are merged key by key, recursively. Keys only in `override` are added.
Value deepMerge(const Value& base, const Value& override);

}  // namespace platform
