#include "src/home/Widgets/F2WidgetData.h"

namespace {

std::optional<std::string> stringEntry(const platform::Value& dictionary, const char* key) {
    const auto* value = dictionary.isDictionary() ? dictionary.find(key) : nullptr;
    if (value && value->isString()) return *value->string();
    return std::nullopt;
}

std::optional<platform::Value> dictionaryEntry(const platform::Value& dictionary, const char* key) {
    const auto* value = dictionary.isDictionary() ? dictionary.find(key) : nullptr;
    if (value && value->isDictionary()) return *value;
    return std::nullopt;
}

std::int32_t intEntry(const platform::Value& dictionary, const char* key) {
    const auto* value = dictionary.isDictionary() ? dictionary.find(key) : nullptr;
    return value ? static_cast<std::int32_t>(value->intValue()) : 0;
}

}  // namespace

std::shared_ptr<F2WidgetData> F2WidgetData::dataWithApp(std::optional<std::string> app, std::optional<std::string> key,
                                                        std::int32_t version,
                                                        std::optional<platform::Value> properties) {
    return std::make_shared<F2WidgetData>(std::move(app), std::move(key), version, std::move(properties));
}

std::shared_ptr<F2WidgetData> F2WidgetData::initWithDictionary(const platform::Value& dictionary) {
    return dataWithApp(stringEntry(dictionary, kAppNameKey), stringEntry(dictionary, kKeyKey),
                       intEntry(dictionary, kVersionKey), dictionaryEntry(dictionary, kPropertiesKey));
}

platform::Value F2WidgetData::asDictionary() const {
    platform::Value out = platform::Value::dictionary();
    if (app_) out[kAppNameKey] = *app_;
    if (key_) out[kKeyKey] = *key_;
    out[kVersionKey] = version_;
    if (properties_) out[kPropertiesKey] = *properties_;
    return out;
}

platform::Value F2WidgetData::encodeWithCoder() const {
    platform::Value out = platform::Value::dictionary();
    if (app_) out["app"] = *app_;
    if (key_) out["key"] = *key_;
    out["version"] = version_;
    if (properties_) out["properties"] = *properties_;
    return out;
}

std::shared_ptr<F2WidgetData> F2WidgetData::initWithCoder(const platform::Value& archive) {
    return dataWithApp(stringEntry(archive, "app"), stringEntry(archive, "key"), intEntry(archive, "version"),
                       dictionaryEntry(archive, "properties"));
}

bool F2WidgetData::isEqual(const F2WidgetData* other) const {
    if (!other) return false;
    if (other == this) return true;
    return version_ == other->version_ && app_ == other->app_ && key_ == other->key_ &&
           properties_ == other->properties_;
}

bool F2WidgetData::equal(const std::shared_ptr<F2WidgetData>& a, const std::shared_ptr<F2WidgetData>& b) {
    if (!a || !b) return !a && !b;
    return a->isEqual(b.get());
}

std::string F2WidgetData::description() const { return asDictionary().description(); }
