#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class F2KeyValueStore;
class F2WidgetConfigurationHistory;
class F2WidgetData;

// The plain data form of the home configuration: the home list's widget data in order, the banner
// widget's, the removed-widget history and the banner switch. It is what is stored (as JSON, see
// F2JsonWidgetSerializer) and synchronised with the user's other devices.
class F2WidgetConfigurationData {
public:
    using WidgetsData = std::vector<std::shared_ptr<F2WidgetData>>;

    // No widget list, no banner, an empty history, the switch off.
    static std::shared_ptr<F2WidgetConfigurationData> create();
    F2WidgetConfigurationData();
    virtual ~F2WidgetConfigurationData();

    const std::optional<WidgetsData>& widgetsData() const { return widgetsData_; }
    void setWidgetsData(std::optional<WidgetsData> data) { widgetsData_ = std::move(data); }
    const std::shared_ptr<F2WidgetData>& bannerWidget() const { return bannerWidget_; }
    void setBannerWidget(std::shared_ptr<F2WidgetData> banner) { bannerWidget_ = std::move(banner); }
    const std::shared_ptr<F2WidgetConfigurationHistory>& widgetsHistory() const { return widgetsHistory_; }
    void setWidgetsHistory(std::shared_ptr<F2WidgetConfigurationHistory> history) { widgetsHistory_ = std::move(history); }
    bool bannerEnabled() const { return bannerEnabled_; }
    void setBannerEnabled(bool enabled) { bannerEnabled_ = enabled; }

    // Widget lists equal element by element, banners equal, histories equal, switches equal. A
    // field absent on both sides counts as equal, so an unchanged configuration is recognised
    // also without a banner.
    bool isEqual(const F2WidgetConfigurationData* other) const;
    bool isEqual(const std::shared_ptr<F2WidgetConfigurationData>& other) const { return isEqual(other.get()); }
    // The history is present, and so are the banner widget data and the widget list.
    bool isValid() const;

    // The archived form: "banner" (when present), "widgets", "widgets_history", "banner_enabled".
    platform::Value encodeWithCoder() const;
    static std::shared_ptr<F2WidgetConfigurationData> initWithCoder(const platform::Value& archive);

    // --- The key-value store.
    // Writes the configuration's JSON text under the key in the context (marking the context
    // server-synced first when it is not), unless the stored configuration equals it and `force`
    // is false. An invalid configuration is logged and written all the same.
    static void saveConfiguration(const std::shared_ptr<F2WidgetConfigurationData>& configuration,
                                  F2KeyValueStore& store, const std::string& key, const std::string& context,
                                  bool force);
    // The configuration stored there; none when there is none or it cannot be read.
    static std::shared_ptr<F2WidgetConfigurationData> configurationFromKeyValueStore(const F2KeyValueStore& store,
                                                                                     const std::string& key,
                                                                                     const std::string& context);
    // Reads a stored value: a non-empty string holding the JSON text. Any other value gives none
    // without a log line; a text that is not JSON or not of the stored shape gives none, logged.
    static std::shared_ptr<F2WidgetConfigurationData> configurationFromData(const platform::Value& stored);

private:
    std::optional<WidgetsData> widgetsData_;
    std::shared_ptr<F2WidgetData> bannerWidget_;
    std::shared_ptr<F2WidgetConfigurationHistory> widgetsHistory_;
    bool bannerEnabled_ = false;
};
