#include "src/markets/ui/Widgets/F2MarketWidgetData.h"

#include "platform/foundation/Value.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/shell/F2App/F2App.h"

namespace {

constexpr std::int32_t kWidgetDataVersion = 1;

platform::Value parametersValue(const std::optional<F2WidgetParameters>& parameters) {
    platform::Value::Dictionary dictionary;
    if (parameters) {
        for (const auto& [key, value] : *parameters) dictionary[key] = platform::Value(value);
    }
    return platform::Value(std::move(dictionary));
}

platform::Value::Dictionary gridProperties(const std::string& mainTitle, const std::string& viewKey, const std::string& subtitle,
                                           std::int32_t appId) {
    platform::Value::Dictionary properties;
    properties[kMarketGridWidgetTitleDataKey] = platform::Value(mainTitle);
    properties[kMarketGridWidgetViewKeyDataKey] = platform::Value(viewKey);
    properties[kMarketGridWidgetSubtitleDataKey] = platform::Value(subtitle);
    properties[kMarketGridWidgetAppIDDataKey] = platform::Value(appId);
    return properties;
}

std::shared_ptr<F2WidgetData> make(const char* app, const std::string& key, const platform::Value::Dictionary& properties) {
    platform::Value value = platform::Value::dictionary();
    for (const auto& [name, entry] : properties) value[name] = entry;
    return F2WidgetData::dataWithApp(std::string(app), key, kWidgetDataVersion, value);
}

std::shared_ptr<F2WidgetData> withParameters(const char* app, const char* key, const char* mainTitle, const std::string& viewKey,
                                             const std::string& subtitle, std::int32_t appId,
                                             const std::optional<F2WidgetParameters>& parameters) {
    auto properties = gridProperties(mainTitle, viewKey, subtitle, appId);
    properties[kMarketGridWidgetParametersKey] = parametersValue(parameters);
    return make(app, key, std::move(properties));
}

std::shared_ptr<F2WidgetData> withLimits(const char* app, const char* key, const char* mainTitle, const std::string& viewKey,
                                         const std::string& subtitle, std::int32_t appId, std::int32_t numRows, std::int32_t numSections) {
    auto properties = gridProperties(mainTitle, viewKey, subtitle, appId);
    properties[kMarketGridWidgetNumGridRows] = platform::Value(numRows);
    properties[kMarketGridWidgetNumSections] = platform::Value(numSections);
    return make(app, key, std::move(properties));
}

}  // namespace

std::shared_ptr<F2WidgetData> F2MarketWidget::widgetDataWithViewKey(const std::string& viewKey, const std::string& subtitle,
                                                                    std::int32_t appId, const std::optional<F2WidgetParameters>& parameters) {
    return withParameters(kF2AppNameMarkets, kMarketWidgetReuseIdentifier, "MARKETS", viewKey, subtitle, appId, parameters);
}

std::shared_ptr<F2WidgetData> F2MarketWidget::widgetDataWithViewKey(const std::string& viewKey, const std::string& subtitle,
                                                                    std::int32_t appId, std::int32_t numRows, std::int32_t numSections) {
    return withLimits(kF2AppNameMarkets, kMarketWidgetReuseIdentifier, "MARKETS", viewKey, subtitle, appId, numRows, numSections);
}

std::shared_ptr<F2WidgetData> F2MonitorWidget::widgetDataWithViewKey(const std::string& viewKey, const std::string& subtitle,
                                                                     std::int32_t appId, const std::optional<F2WidgetParameters>& parameters) {
    return withParameters(kF2AppNameMonitors, kMonitorWidgetReuseIdentifier, "MONITOR", viewKey, subtitle, appId, parameters);
}

std::shared_ptr<F2WidgetData> F2MonitorWidget::widgetDataWithViewKey(const std::string& viewKey, const std::string& subtitle,
                                                                     std::int32_t appId, const std::string& key) {
    return make(kF2AppNameMonitors, key, gridProperties("MONITOR", viewKey, subtitle, appId));
}

std::shared_ptr<F2WidgetData> F2MonitorWidget::widgetDataWithViewKey(const std::string& viewKey, const std::string& subtitle,
                                                                     std::int32_t appId, std::int32_t numRows, std::int32_t numSections) {
    return withLimits(kF2AppNameMonitors, kMonitorWidgetReuseIdentifier, "MONITOR", viewKey, subtitle, appId, numRows, numSections);
}

std::shared_ptr<F2WidgetData> F2IMOVWidget::widgetDataWithViewKey(const std::string& viewKey, const std::string& subtitle,
                                                                  std::int32_t appId, const std::string& ticker) {
    auto properties = gridProperties("MOVERS", viewKey, subtitle, appId);
    properties[kMarketGridWidgetTickerDataKey] = platform::Value(ticker);
    return make(kF2AppNameSecurity, kIMOVWidgetReuseIdentifier, std::move(properties));
}

std::shared_ptr<F2WidgetData> F2IMOVWidget::widgetDataWithViewKey(const std::string& viewKey, const std::string& subtitle,
                                                                  std::int32_t appId, const std::string& ticker, std::int32_t numRows,
                                                                  std::int32_t numSections) {
    auto properties = gridProperties("MOVERS", viewKey, subtitle, appId);
    properties[kMarketGridWidgetTickerDataKey] = platform::Value(ticker);
    properties[kMarketGridWidgetNumGridRows] = platform::Value(numRows);
    properties[kMarketGridWidgetNumSections] = platform::Value(numSections);
    return make(kF2AppNameSecurity, kIMOVWidgetReuseIdentifier, std::move(properties));
}

std::shared_ptr<F2WidgetData> F2MarketDataWidget::widgetDataWithViewKey(const std::string& viewKey, std::uint32_t appId, std::uint32_t,
                                                                        const std::optional<std::string>& title,
                                                                        const std::optional<F2WidgetParameters>& parameters) {
    platform::Value::Dictionary properties;
    properties[kMarketGridWidgetViewKeyDataKey] = platform::Value(viewKey);
    properties[kMarketDataWidgetTitleDataKey] = platform::Value(title.value_or(std::string()));
    properties[kMarketGridWidgetAppIDDataKey] = platform::Value(appId);
    properties[kMarketDataWidgetParametersKey] = parametersValue(parameters);
    return make(kF2AppNameMarkets, kMarketDataWidgetReuseIdentifier, std::move(properties));
}
