#pragma once

#include <string_view>

#include "platform/foundation/Value.h"

// Reads a value out of the nested dictionaries that XMLToDictionary gives, by a dotted path
// ("Response.items.item.last.name").
class XMLReaderNavigation {
public:
    XMLReaderNavigation() = delete;

    // The path is split at "."; the first component is a key of `dictionary`; each further
    // component is applied to the current value: on an array, "last" gives its last element and
    // any other component is read as an index (an index at or past the end gives null); on a
    // dictionary it is a key. A missing key, a component below a text value, or a receiver that
    // is no dictionary gives a null value.
    static platform::Value retrieveForPath(const platform::Value& dictionary, std::string_view path);
};
