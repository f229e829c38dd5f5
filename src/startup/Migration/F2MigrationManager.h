#pragma once

#include <memory>

#include "src/startup/Migration/F2MigrationSlots.h"

class F2UserContext;

// Told whether the home-screen migration produced and saved a configuration.
class F2MigrationManagerDelegate {
public:
    virtual ~F2MigrationManagerDelegate() = default;
    virtual void didMigrateHomescreenConfigurationWithData(bool migrated) = 0;
};

// Brings the data of older installations into the current stores: on the pad, while no home
// configuration is stored, the old home-screen summaries and news favourites; on every device and
// start, the key-value store's older shared mirrors. Synchronous, main thread.
class F2MigrationManager {
public:
    static constexpr const char* kF2KeyValueStoreHomeWidgetConfigurationKey = "kF2AppNameHomeWidgetConfiguration";
    static constexpr const char* kF2KeyValueStoreAppHomeContext = "F2KeyValueStoreContextHome";

    static std::shared_ptr<F2MigrationManager> create(std::weak_ptr<F2UserContext> userContext, F2MigrationSlots slots = {});
    F2MigrationManager(std::weak_ptr<F2UserContext> userContext, F2MigrationSlots slots)
        : userContext_(std::move(userContext)), slots_(std::move(slots)) {}

    void setDelegate(std::weak_ptr<F2MigrationManagerDelegate> delegate) { delegate_ = std::move(delegate); }

    void migrate();
    // No home configuration is stored yet.
    bool shouldMigrateOldPadHomeWidgetConfiguration() const;
    void migrateOldPadHomeWidgetConfiguration();
    void migrateOldNewsFavoritesAndSavedSearches();

private:
    std::weak_ptr<F2MigrationManagerDelegate> delegate_;
    std::weak_ptr<F2UserContext> userContext_;
    F2MigrationSlots slots_;
};
