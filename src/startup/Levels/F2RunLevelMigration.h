#pragma once

#include <memory>

#include "src/startup/Migration/F2MigrationManager.h"
#include "src/startup/RunLevel/F2RunLevelSession.h"

class F2UserContext;

// Brings the data of older installations into the current stores (F2MigrationManager), shows the
// pad's welcome alert once per device, then pushes the application level. Everything runs in the
// entry hook; the level has no exit work of its own.
class F2RunLevelMigration : public F2RunLevelSession, public F2MigrationManagerDelegate {
public:
    static constexpr const char* kWelcomeShownKey = "F2iPad.ForcedInWelcomeMessageShown";
    static constexpr const char* kUsingNewFlavourKey = "F2iPad.UsingNewFlavour";
    static constexpr const char* kF2ClassicPad = "F2NeoClassiciPad";

    static std::shared_ptr<F2RunLevelMigration> create(F2RunLevelServices services, std::weak_ptr<F2UserContext> userContext);

    void enterFromPush() override;
    void logoffAndWipe(bool wipe) override { F2RunLevelSession::logoffAndWipe(wipe); }
    void proceedToNextState();
    // The welcome alert (the argument is not used).
    void didMigrateHomescreenConfigurationWithData(bool migrated) override;

    const std::shared_ptr<F2MigrationManager>& migrationManager() const { return migrationManager_; }
    std::string className() const override { return "F2RunLevelMigration"; }

private:
    F2RunLevelMigration(F2RunLevelServices services, std::weak_ptr<F2UserContext> userContext)
        : F2RunLevelSession(std::move(services)), userContext_(std::move(userContext)) {}

    std::weak_ptr<F2UserContext> userContext_;
    std::shared_ptr<F2MigrationManager> migrationManager_;
};
