#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class F2WidgetData;

// The constants the monitors screens, the coverage dashboard and their widgets share.
inline constexpr std::int32_t kF2MonitorsAppId = 144;
inline constexpr const char* kIBCMViewKey = "IBCM monitor";
inline constexpr const char* kIBCMSectionTitle = "Investment Banking";
inline constexpr const char* kIBCMCoverageMonitorTitle = "Coverage Dashboard";

// Widget keys.
inline constexpr const char* kMarketWidgetReuseIdentifier = "Market Widget";
inline constexpr const char* kMonitorWidgetReuseIdentifier = "Monitor Widget";
inline constexpr const char* kLastViewedMonitorWidgetReuseIdentifier = "Last Viewed Monitor Widget";
inline constexpr const char* kIMOVWidgetReuseIdentifier = "IMOV Widget";
inline constexpr const char* kMarketDataWidgetReuseIdentifier = "Market Data Widget";
inline constexpr const char* kIBCMSummaryWidgetReuseIdentifier = "IBCM Summary Widget";

// Property keys of the grid widgets' stored data.
inline constexpr const char* kMarketGridWidgetViewKeyDataKey = "View Key";
inline constexpr const char* kMarketGridWidgetAppIDDataKey = "App ID";
inline constexpr const char* kMarketGridWidgetTitleDataKey = "Widget main title";
inline constexpr const char* kMarketGridWidgetSubtitleDataKey = "Widget title";
inline constexpr const char* kMarketGridWidgetNumGridRows = "Num Rows";
// The semicolon is part of the stored key.
inline constexpr const char* kMarketGridWidgetNumSections = "Num Sections;";
inline constexpr const char* kMarketGridWidgetParametersKey = "kMarketGridWidgetParametersKey";
inline constexpr const char* kMarketGridWidgetTickerDataKey = "Security Ticker";
// Property keys of the market data (tile) widget.
inline constexpr const char* kMarketDataWidgetTitleDataKey = "Title";
inline constexpr const char* kMarketDataWidgetParametersKey = "kWidgetParametersKey";

// What the home configuration stores for each market, monitor, movers, market data and coverage
// widget (version 1 throughout). Nil parameters are stored as an empty dictionary, so that two such
// widgets compare equal; the forms without parameters store none.
using F2WidgetParameters = std::map<std::string, std::string>;

// Reading and making the stored data of these widgets. Class methods only.
class F2MarketWidgetData {
public:
    F2MarketWidgetData() = delete;

    // A property of the data's dictionary; none (an empty text, 0) when missing.
    static const platform::Value* property(const std::shared_ptr<F2WidgetData>& data, const char* key);
    static std::string stringProperty(const std::shared_ptr<F2WidgetData>& data, const char* key);
    static std::int32_t intProperty(const std::shared_ptr<F2WidgetData>& data, const char* key);
    // The parameters dictionary of a grid widget's data, when it has one.
    static std::optional<F2WidgetParameters> parametersProperty(const std::shared_ptr<F2WidgetData>& data,
                                                                const char* key = kMarketGridWidgetParametersKey);

    // The stored form of parameters: none as an empty dictionary.
    static platform::Value parametersValue(const std::optional<F2WidgetParameters>& parameters);
    // A grid widget's titles, view key and application.
    static platform::Value::Dictionary gridProperties(const std::string& mainTitle, const std::string& viewKey,
                                                      const std::string& subtitle, std::int32_t appId);
    // The widget data of an app under a key (version 1).
    static std::shared_ptr<F2WidgetData> make(const char* app, const std::string& key,
                                              const platform::Value::Dictionary& properties);
    // A grid widget's data with its parameters, or with its row and section limits.
    static std::shared_ptr<F2WidgetData> withParameters(const char* app, const char* key, const char* mainTitle,
                                                        const std::string& viewKey, const std::string& subtitle,
                                                        std::int32_t appId,
                                                        const std::optional<F2WidgetParameters>& parameters);
    static std::shared_ptr<F2WidgetData> withLimits(const char* app, const char* key, const char* mainTitle,
                                                    const std::string& viewKey, const std::string& subtitle,
                                                    std::int32_t appId, std::int32_t numRows, std::int32_t numSections);
};
