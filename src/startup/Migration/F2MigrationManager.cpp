/*
 * Runs the start-up migrations in a fixed order: the pad's home screen, the pad's saved news
 * searches, then the key-value store's own old preferences. The stored home configuration doubles
 * as the marker that the pad steps are done. The user context is held weakly, so each step locks
 * it for its own duration and does nothing to the stores when it has gone.
 */
#include "src/startup/Migration/F2MigrationManager.h"

#include <exception>
#include <vector>

#include "platform/app/Device.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/home/Configuration/F2WidgetConfigurationData.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/startup/Migration/F2HomeMigration.h"
#include "src/startup/Migration/KXADatabase.h"

namespace {

bool isPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

}  // namespace

std::shared_ptr<F2MigrationManager> F2MigrationManager::create(std::weak_ptr<F2UserContext> userContext,
                                                               F2MigrationSlots slots) {
    return std::make_shared<F2MigrationManager>(std::move(userContext), std::move(slots));
}

void F2MigrationManager::migrate() {
    // One check, made before either step, covers both. The first step saves the very configuration
    // the check looks for, so testing again in between would skip the searches. If nothing is
    // saved, the next start runs both steps again.
    if (isPad() && shouldMigrateOldPadHomeWidgetConfiguration()) {
        migrateOldPadHomeWidgetConfiguration();
        migrateOldNewsFavoritesAndSavedSearches();
    }
    auto context = userContext_.lock();
    if (context && context->keyValueStore()) context->keyValueStore()->migrateOldPreferences();
}

bool F2MigrationManager::shouldMigrateOldPadHomeWidgetConfiguration() const {
    auto context = userContext_.lock();
    // Without a store there is nowhere to save a result, so this counts as no need to migrate.
    if (!context || !context->keyValueStore()) return false;
    return !F2WidgetConfigurationData::configurationFromKeyValueStore(
        *context->keyValueStore(), kF2KeyValueStoreHomeWidgetConfigurationKey, kF2KeyValueStoreAppHomeContext);
}

void F2MigrationManager::migrateOldPadHomeWidgetConfiguration() {
    auto context = userContext_.lock();
    bool saved = false;
    if (context) {
        auto configuration = F2HomeMigration::create(context, slots_)->migrateHomeConfiguration();
        if (configuration && context->keyValueStore()) {
            F2WidgetConfigurationData::saveConfiguration(configuration, *context->keyValueStore(),
                                                         kF2KeyValueStoreHomeWidgetConfigurationKey,
                                                         kF2KeyValueStoreAppHomeContext, false);
            // Set once the save call has returned. It stays false when the context is gone,
            // nothing was found to migrate or there is no store.
            saved = true;
        }
    }
    // The delegate hears of every outcome, including false, so it can rely on one call per run
    // while it is alive.
    if (auto delegate = delegate_.lock()) delegate->didMigrateHomescreenConfigurationWithData(saved);
}

void F2MigrationManager::migrateOldNewsFavoritesAndSavedSearches() {
    auto context = userContext_.lock();
    if (!context) return;
    KXASummaryRecord::Collection records;
    try {
        KXADatabase::createInstance()->fetchAllSelectedSummaries(KXADatabase::NF, records);
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::MIGRATION, "Cannot read the summaries database: %s", e.what());
        records.clear();
    }
    KXLOG_DEBUG(KXConsoleCategory::MIGRATION, "Migrating saved searches...");
    std::vector<platform::Value> savedSearches;
    for (const auto& record : records) {
        auto command = context->commandSystem() ? context->commandSystem()->commandWithString(record->command()) : nullptr;
        // Only headline-search commands become saved searches; text that gives no command is
        // skipped as well.
        if (!command || !command->hasMnemonic("NSE")) continue;
        KXLOG_DEBUG(KXConsoleCategory::MIGRATION, "Title: %@ command: %@", record->userTitle(), record->command());
        if (!slots_.savedSearchFromCommand) continue;
        if (auto search = slots_.savedSearchFromCommand(*context, command, record->userTitle())) {
            savedSearches.push_back(std::move(*search));
        }
    }
    // One call passes the whole batch, even when it is empty.
    if (slots_.addSavedSearches) slots_.addSavedSearches(*context, savedSearches);
}
