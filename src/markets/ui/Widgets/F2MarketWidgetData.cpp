/*
 * Turns widget settings into stored property dictionaries and reads them back. The two builders
 * share the title, view key and application entries, add either parameters or grid limits, and end
 * in one function that adds the version. The readers go through one guarded lookup, so absent data
 * and an absent key give the same fallback.
 */
#include "src/markets/ui/Widgets/F2MarketWidgetData.h"

#include "src/home/Widgets/F2WidgetData.h"

namespace {

constexpr std::int32_t kWidgetDataVersion = 1;

}  // namespace

const platform::Value* F2MarketWidgetData::property(const std::shared_ptr<F2WidgetData>& data, const char* key) {
    // The order matters: each test relies on the one before it having found something. Properties
    // that are not a dictionary count as having no entries.
    if (!data || !data->properties() || !data->properties()->isDictionary()) return nullptr;
    return data->properties()->find(key);
}

std::string F2MarketWidgetData::stringProperty(const std::shared_ptr<F2WidgetData>& data, const char* key) {
    const auto* value = property(data, key);
    return value ? value->stringValue() : std::string();
}

std::int32_t F2MarketWidgetData::intProperty(const std::shared_ptr<F2WidgetData>& data, const char* key) {
    const auto* value = property(data, key);
    // A missing key gives 0, just like a stored 0; a caller that must tell them apart has to ask
    // `property` and test for null.
    return value ? static_cast<std::int32_t>(value->intValue()) : 0;
}

std::optional<F2WidgetParameters> F2MarketWidgetData::parametersProperty(const std::shared_ptr<F2WidgetData>& data,
                                                                         const char* key) {
    const auto* value = property(data, key);
    // Only a missing or non-dictionary entry gives none. An empty dictionary gives an empty map,
    // so parameters that were stored as none come back present but empty.
    if (!value || !value->isDictionary()) return std::nullopt;
    F2WidgetParameters parameters;
    for (const auto& [name, entry] : value->asDictionary()) parameters[name] = entry.stringValue();
    return parameters;
}

platform::Value F2MarketWidgetData::parametersValue(const std::optional<F2WidgetParameters>& parameters) {
    platform::Value::Dictionary dictionary;
    if (parameters) {
        // Each parameter becomes a value under its own name; with no parameters the loop is
        // skipped and the result has the same form as for an empty map.
        for (const auto& [key, value] : *parameters) dictionary[key] = platform::Value(value);
    }
    return platform::Value(std::move(dictionary));
}

platform::Value::Dictionary F2MarketWidgetData::gridProperties(const std::string& mainTitle, const std::string& viewKey,
                                                               const std::string& subtitle, std::int32_t appId) {
    platform::Value::Dictionary properties;
    properties[kMarketGridWidgetTitleDataKey] = platform::Value(mainTitle);
    properties[kMarketGridWidgetViewKeyDataKey] = platform::Value(viewKey);
    // The subtitle goes under "Widget title" and the main title under "Widget main title", two
    // keys that are easy to swap when reading the data back.
    properties[kMarketGridWidgetSubtitleDataKey] = platform::Value(subtitle);
    properties[kMarketGridWidgetAppIDDataKey] = platform::Value(appId);
    return properties;
}

std::shared_ptr<F2WidgetData> F2MarketWidgetData::make(const char* app, const std::string& key,
                                                       const platform::Value::Dictionary& properties) {
    platform::Value value = platform::Value::dictionary();
    for (const auto& [name, entry] : properties) value[name] = entry;
    return F2WidgetData::dataWithApp(std::string(app), key, kWidgetDataVersion, value);
}

std::shared_ptr<F2WidgetData> F2MarketWidgetData::withParameters(const char* app, const char* key, const char* mainTitle,
                                                                 const std::string& viewKey, const std::string& subtitle,
                                                                 std::int32_t appId,
                                                                 const std::optional<F2WidgetParameters>& parameters) {
    auto properties = gridProperties(mainTitle, viewKey, subtitle, appId);
    properties[kMarketGridWidgetParametersKey] = parametersValue(parameters);
    return make(app, key, std::move(properties));
}

std::shared_ptr<F2WidgetData> F2MarketWidgetData::withLimits(const char* app, const char* key, const char* mainTitle,
                                                             const std::string& viewKey, const std::string& subtitle,
                                                             std::int32_t appId, std::int32_t numRows, std::int32_t numSections) {
    auto properties = gridProperties(mainTitle, viewKey, subtitle, appId);
    // No parameters key is written here, so `parametersProperty` with its default key finds none
    // in this form, while data from `withParameters` gives a map even when it is empty.
    properties[kMarketGridWidgetNumGridRows] = platform::Value(numRows);
    properties[kMarketGridWidgetNumSections] = platform::Value(numSections);
    return make(app, key, std::move(properties));
}
