#pragma once

#include <optional>

#include "platform/foundation/Value.h"

// How F2KeyValueDatabase keeps a value of the platform type (`storeObject`, `dictionaryForKey`):
// as a binary property list. The set of types is closed (dictionaries, arrays, texts, numbers,
// booleans, dates, data), so reading back never makes objects of any other kind; a null anywhere
// has no property-list form and is not stored.
class F2KeyValueDatabaseEncodingHelpers {
public:
    F2KeyValueDatabaseEncodingHelpers() = delete;

    // The encoded bytes, or none when the value cannot be encoded.
    static std::optional<platform::Data> encode(const platform::Value& object);
    // The decoded value when the bytes hold a dictionary, else none (damaged bytes included).
    static std::optional<platform::Value> decodeDictionary(const platform::Data& bytes);
};
