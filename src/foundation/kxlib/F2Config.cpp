#include "src/foundation/kxlib/F2Config.h"

#include <algorithm>
#include <string>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"

namespace {

platform::Value f2ConfigReadDictionary(const std::string& resourceName) {
    const auto path = platform::Bundle::main().pathForResource(resourceName, "plist");
    if (!path) return {};
    std::optional<platform::Value> value = platform::PropertyList::tryReadFile(*path);
    if (!value || !value->isDictionary()) return {};
    return std::move(*value);
}

// Numbers of either kind are one type, as the platform's number objects are one class; a bool
// is never a number.
bool f2ConfigSameKind(const platform::Value& a, const platform::Value& b) {
    if (a.isNumber() && b.isNumber()) return true;
    return a.type() == b.type();
}

}  // namespace

platform::Value F2Config::dictionaryForDefaultConfigWithName(std::string_view name) {
    return f2ConfigReadDictionary(std::string(name));
}

platform::Value F2Config::dictionaryForLocalConfigWithName(std::string_view name) {
    return f2ConfigReadDictionary(std::string(name) + ".local");
}

platform::Value F2Config::dictionaryForMergedConfigWithName(std::string_view name) {
    return mergeDictionary(dictionaryForDefaultConfigWithName(name), dictionaryForLocalConfigWithName(name));
}

platform::Value F2Config::mergeDictionary(const platform::Value& base, const platform::Value& override) {
    static const platform::Value::Dictionary empty;
    const platform::Value::Dictionary& b = base.isDictionary() ? base.asDictionary() : empty;
    const platform::Value::Dictionary& o = override.isDictionary() ? override.asDictionary() : empty;

    platform::Value::Dictionary result;
    for (const auto& [key, baseValue] : b) {
        auto overriding = o.find(key);
        if (overriding == o.end()) {
            result.emplace(key, baseValue);
            continue;
        }
        const platform::Value& overrideValue = overriding->second;
        if (!f2ConfigSameKind(baseValue, overrideValue)) continue;  // the key is left out
        if (baseValue.isArray()) {
            result.emplace(key, platform::Value(mergeArray(baseValue.asArray(), overrideValue.asArray())));
        } else if (baseValue.isDictionary()) {
            result.emplace(key, mergeDictionary(baseValue, overrideValue));
        } else {
            result.emplace(key, overrideValue);
        }
    }
    for (const auto& [key, overrideValue] : o) {
        if (b.find(key) == b.end()) result.emplace(key, overrideValue);
    }
    return platform::Value(std::move(result));
}

platform::Value::Array F2Config::mergeArray(const platform::Value::Array& first, const platform::Value::Array& second) {
    // Equal as the platform's number objects are equal: 1 and 1.0 are one element.
    const auto equal = [](const platform::Value& a, const platform::Value& b) {
        if (a.isNumber() && b.isNumber() && a.type() != b.type()) return a.doubleValue() == b.doubleValue();
        return a == b;
    };
    platform::Value::Array result;
    result.reserve(first.size() + second.size());
    for (const platform::Value::Array* source : {&first, &second}) {
        for (const platform::Value& element : *source) {
            const bool known = std::any_of(result.begin(), result.end(),
                                           [&](const platform::Value& kept) { return equal(kept, element); });
            if (!known) result.push_back(element);
        }
    }
    return result;
}
