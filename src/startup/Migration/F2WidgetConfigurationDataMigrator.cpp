/*
 * Moves a news banner of a loaded configuration into its widget list, changing the shared
 * configuration object in place; storing the result is left to the caller.
 */
#include "src/startup/Migration/F2WidgetConfigurationDataMigrator.h"

#include <algorithm>

#include "src/foundation/logging/KXConsole.h"
#include "src/home/Configuration/F2WidgetConfigurationData.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/shell/F2App/F2App.h"

F2WidgetConfigurationDataMigrator::F2WidgetConfigurationDataMigrator(
    std::shared_ptr<F2WidgetConfigurationData> configurationData, BannerConverter convert)
    : configurationData_(std::move(configurationData)), convert_(std::move(convert)) {}

std::shared_ptr<F2WidgetConfigurationData> F2WidgetConfigurationDataMigrator::migrateIfNeeded() {
    if (!configurationData_) return configurationData_;
    const auto& banner = configurationData_->bannerWidget();
    // A null configuration, a missing banner and a banner of another app all come back untouched.
    if (!banner || banner->app() != kF2AppNameNews) return configurationData_;

    const auto converted = convert_ ? convert_(banner) : nullptr;
    // Works on a copy, with an unset list treated as empty, so the configuration changes only
    // through setWidgetsData.
    auto widgets = configurationData_->widgetsData().value_or(F2WidgetConfigurationData::WidgetsData{});
    if (!converted) {
        KXLOG_ERROR(KXConsoleCategory::DASHBOARD, "Failed migrating old news banner widget:  %@ ", converted);
    } else if (std::any_of(widgets.begin(), widgets.end(), [&](const auto& data) { return F2WidgetData::equal(data, converted); })) {
        KXLOG_INFO(KXConsoleCategory::DASHBOARD, "Migration skipped as old news banner widget is already in the widget list: %@ ",
                   converted);
    } else {
        // Goes in front: a list A, B becomes converted, A, B.
        widgets.insert(widgets.begin(), converted);
        configurationData_->setWidgetsData(std::move(widgets));
    }
    // Reached in all three cases, even after a failed conversion, so a second call stops at the
    // banner check.
    configurationData_->setBannerWidget(nullptr);
    configurationData_->setBannerEnabled(false);
    return configurationData_;
}
