/*
 * Reads typed values out of one fixed dictionary. Each keyed reader looks the value up and passes
 * it to the static conversion for its type, so a value obtained elsewhere converts by the same
 * rules. No method changes the content after construction.
 */
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreContext.h"

#include <utility>

std::shared_ptr<const F2KeyValueStoreContext> F2KeyValueStoreContext::create(std::string name,
                                                                             platform::Value dictionary) {
    return std::make_shared<const F2KeyValueStoreContext>(std::move(name), std::move(dictionary));
}

F2KeyValueStoreContext::F2KeyValueStoreContext(std::string name, platform::Value dictionary)
    : name_(std::move(name)), dictionary_(std::move(dictionary)) {
    // Whatever is not a dictionary is replaced by an empty one, so every later lookup can rely on
    // having a dictionary.
    if (!dictionary_.isDictionary()) dictionary_ = platform::Value::dictionary();
}

const platform::Value& F2KeyValueStoreContext::objectForKey(const std::string& key) const {
    // The reference can point into this context's dictionary, so a caller that outlives the
    // context needs its own copy.
    return dictionary_[key];
}

std::optional<std::string> F2KeyValueStoreContext::stringForKey(const std::string& key) const {
    return stringOf(objectForKey(key));
}

std::optional<platform::Value::Array> F2KeyValueStoreContext::arrayForKey(const std::string& key) const {
    return arrayOf(objectForKey(key));
}

std::int32_t F2KeyValueStoreContext::integerForKey(const std::string& key, std::int32_t orDefault) const {
    return integerOf(objectForKey(key), orDefault);
}

float F2KeyValueStoreContext::floatForKey(const std::string& key, float orDefault) const {
    // The lookup runs in double precision and the result is rounded to the nearest float, so a
    // stored 0.1 comes back with float accuracy only.
    return static_cast<float>(doubleOf(objectForKey(key), orDefault));
}

double F2KeyValueStoreContext::doubleForKey(const std::string& key, double orDefault) const {
    return doubleOf(objectForKey(key), orDefault);
}

bool F2KeyValueStoreContext::boolForKey(const std::string& key, bool orDefault) const {
    return boolOf(objectForKey(key), orDefault);
}

std::optional<std::string> F2KeyValueStoreContext::stringOf(const platform::Value& value) {
    if (const auto* text = value.string()) return *text;
    return std::nullopt;
}

std::optional<platform::Value::Array> F2KeyValueStoreContext::arrayOf(const platform::Value& value) {
    if (const auto* items = value.arrayPtr()) return *items;
    return std::nullopt;
}

std::int32_t F2KeyValueStoreContext::integerOf(const platform::Value& value, std::int32_t orDefault) {
    // Only numbers, booleans and numeric texts have an integer value; anything else reads as if
    // nothing were stored, where a blind 32-bit read would fail.
    const std::int64_t wide = value.intValue(orDefault);
    // The unsigned steps keep just the low 32 bits: 4294967301 reads as 5, and 2147483648 as
    // -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

double F2KeyValueStoreContext::doubleOf(const platform::Value& value, double orDefault) {
    return value.doubleValue(orDefault);
}

bool F2KeyValueStoreContext::boolOf(const platform::Value& value, bool orDefault) {
    return value.boolValue(orDefault);
}
