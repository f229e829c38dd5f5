#pragma once

#include <string_view>

#include "platform/foundation/Value.h"

// Configuration property lists of the application bundle. A configuration named N has a default
// file "N.plist" and an optional local override "N.local.plist", both at the top of the bundle;
// either may be missing. The effective configuration is the default with the override merged
// over it, key by key and recursively. Stateless: every operation may run on any thread.
//
// A null Value stands for "no dictionary" wherever one may be missing.
class F2Config {
public:
    F2Config() = delete;

    // The dictionary of "<name>.plist", or null when it is missing, unreadable or no dictionary.
    static platform::Value dictionaryForDefaultConfigWithName(std::string_view name);
    // The dictionary of "<name>.local.plist", likewise.
    static platform::Value dictionaryForLocalConfigWithName(std::string_view name);
    // The default merged with the local override; an empty dictionary when neither is there.
    static platform::Value dictionaryForMergedConfigWithName(std::string_view name);

    // A new dictionary: keys of both; a key only on one side keeps that side's value; two
    // dictionaries merge recursively, two arrays give their union (mergeArray); two other values
    // of one type give the override's; values of different types (a bool and a number, an array
    // and a dictionary) drop the key. Integers and reals are both numbers. A null or
    // non-dictionary input counts as an empty dictionary.
    static platform::Value mergeDictionary(const platform::Value& base, const platform::Value& override);
    // The elements of `first`, then those of `second`, each taken only when no equal element is
    // already in the result (duplicates inside either array collapse too); first appearance order.
    static platform::Value::Array mergeArray(const platform::Value::Array& first, const platform::Value::Array& second);
};
