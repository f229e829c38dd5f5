#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/startup/Migration/F2MigrationSlots.h"

class F2UserContext;
class F2WidgetConfigurationData;
class F2WidgetData;
class F2WidgetMigrationCommandManager;
class F2WidgetPrototype;

// Turns the home-screen summaries of an older pad installation (the summaries database, else the
// JSON text of the old synced preference "iPad.LaunchSummaries") into the current home widget
// configuration: selected summaries become home widgets in their order, unselected ones go to the
// removed-widget history, and the inbox becomes the banner. Each summary's command is handed to
// the features' widget-migration parsers. Main thread; nothing here throws to the caller.
class F2HomeMigration {
public:
    static constexpr const char* kF2KeyValueStoreOldHomeWidgetConfigurationKey = "iPad.LaunchSummaries";

    static std::shared_ptr<F2HomeMigration> create(std::shared_ptr<F2UserContext> userContext,
                                                   F2MigrationSlots slots = {});
    F2HomeMigration(std::shared_ptr<F2UserContext> userContext, F2MigrationSlots slots);
    ~F2HomeMigration();

    // The database's summaries, else the preference's; none when neither holds any.
    std::shared_ptr<F2WidgetConfigurationData> migrateHomeConfiguration();
    std::shared_ptr<F2WidgetConfigurationData> migrateHomeFromDatabase();
    std::shared_ptr<F2WidgetConfigurationData> migrateHomeFromTarvoPrefs();
    // The preference's text as `migrateHomeFromTarvoPrefs` reads it.
    std::shared_ptr<F2WidgetConfigurationData> migrateHomeFromJson(const std::optional<std::string>& text);
    // Escapes bare double quotes inside the "uT" titles of a summaries text; quotes already
    // escaped stay as they are.
    static std::optional<std::string> fixInvalidJson(const std::optional<std::string>& text);
    void parseHomeSummaryWithCommand(const std::string& command, const std::string& userTitle,
                                     const std::string& selectionType);
    std::shared_ptr<F2WidgetConfigurationData> createWidgetConfigurationData();

    const std::shared_ptr<F2WidgetMigrationCommandManager>& commandManager() const { return m_commandManager; }

private:
    std::shared_ptr<F2WidgetMigrationCommandManager> m_commandManager;
    std::vector<std::shared_ptr<F2WidgetData>> m_onScreenWidgetsData;
    std::vector<std::shared_ptr<F2WidgetPrototype>> m_previousWidgetsData;
    std::shared_ptr<F2UserContext> m_userContext;
    F2MigrationSlots m_slots;
};
