#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

// Names one widget of the home screen or its banner: the feature app that makes it, the widget's
// key within that app, a version the app sets and the app's own properties (JSON values only, as
// the configuration is stored as JSON). Read-only after creation. Two widget data are equal when
// version, app, key and properties are equal; a field absent on both sides counts as equal, so
// widget data always equal themselves and can be found again in a list.
class F2WidgetData {
public:
    static constexpr const char* kAppNameKey = "F2AppName";
    static constexpr const char* kKeyKey = "Key";
    static constexpr const char* kVersionKey = "Version";
    static constexpr const char* kPropertiesKey = "Properties";

    static std::shared_ptr<F2WidgetData> dataWithApp(std::optional<std::string> app, std::optional<std::string> key,
                                                     std::int32_t version,
                                                     std::optional<platform::Value> properties = std::nullopt);
    // The dictionary form: never fails. A missing "Version" reads as 0; other missing entries (and
    // entries of the wrong type: an app name that is no string, properties that are no
    // dictionary) leave the field absent.
    static std::shared_ptr<F2WidgetData> initWithDictionary(const platform::Value& dictionary);
    // "F2AppName", "Key" and "Properties" when present, "Version" always.
    platform::Value asDictionary() const;

    // The archived form, a dictionary of "app", "key", "version" and "properties".
    platform::Value encodeWithCoder() const;
    static std::shared_ptr<F2WidgetData> initWithCoder(const platform::Value& archive);

    bool isEqual(const F2WidgetData* other) const;
    bool isEqual(const std::shared_ptr<F2WidgetData>& other) const { return isEqual(other.get()); }
    // Both absent, or both present and equal.
    static bool equal(const std::shared_ptr<F2WidgetData>& a, const std::shared_ptr<F2WidgetData>& b);
    std::string description() const;

    const std::optional<std::string>& app() const { return app_; }
    const std::optional<std::string>& key() const { return key_; }
    std::int32_t version() const { return version_; }
    const std::optional<platform::Value>& properties() const { return properties_; }

    F2WidgetData(std::optional<std::string> app, std::optional<std::string> key, std::int32_t version,
                 std::optional<platform::Value> properties)
        : app_(std::move(app)), key_(std::move(key)), version_(version), properties_(std::move(properties)) {}
    virtual ~F2WidgetData() = default;

private:
    std::optional<std::string> app_;
    std::optional<std::string> key_;
    std::int32_t version_ = 0;
    std::optional<platform::Value> properties_;
};
