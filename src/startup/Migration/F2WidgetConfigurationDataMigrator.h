#pragma once

#include <functional>
#include <memory>

class F2WidgetConfigurationData;
class F2WidgetData;

// Upgrades a stored home configuration whose banner is a news widget: the banner becomes the grid
// headline widget at the top of the home list (unless it is there already), and the banner goes
// and is switched off. The home preferences run it on every load.
class F2WidgetConfigurationDataMigrator {
public:
    using BannerConverter = std::function<std::shared_ptr<F2WidgetData>(const std::shared_ptr<F2WidgetData>& banner)>;

    // `convert` is the news app's banner-to-grid conversion (none: the conversion gives nothing).
    F2WidgetConfigurationDataMigrator(std::shared_ptr<F2WidgetConfigurationData> configurationData, BannerConverter convert);

    // The configuration, changed or not.
    std::shared_ptr<F2WidgetConfigurationData> migrateIfNeeded();

    const std::shared_ptr<F2WidgetConfigurationData>& configurationData() const { return configurationData_; }

private:
    std::shared_ptr<F2WidgetConfigurationData> configurationData_;
    BannerConverter convert_;
};
