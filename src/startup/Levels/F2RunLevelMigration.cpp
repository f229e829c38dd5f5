/*
 * Runs the migration for the signed-in user and then pushes the application level. The migration
 * manager reports back to this level as its delegate, and the homescreen report is what brings up
 * the welcome on a pad. Which welcome appears depends on a flag in the device's defaults, on how
 * many preferences the user already has and on the recorded flavour. The user context is held
 * weakly, so the welcome is skipped once the context is gone.
 */
#include "src/startup/Levels/F2RunLevelMigration.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/shell/User/F2UserContext.h"
#include "src/startup/Levels/F2RunLevelApplication.h"
#include "src/startup/RunLevel/F2StartupSlots.h"

namespace {

std::string applicationDisplayName() {
    const platform::Value info = platform::Bundle::main().infoDictionary();
    std::string name = info["CFBundleDisplayName"].stringValue();
    return name.empty() ? info["CFBundleName"].stringValue() : name;
}

// Fills in the first "%@" only; a text without one comes back unchanged. In "Welcome to %@." the
// placeholder is found at index 11 and its two characters give way to the name.
std::string withName(const char* format) {
    std::string text = format;
    const auto at = text.find("%@");
    if (at != std::string::npos) text.replace(at, 2, applicationDisplayName());
    return text;
}

void showWelcome(const char* title, const char* message) {
    auto alert = F2AlertView::alertViewWithTitle(title, withName(message));
    alert->addButtonWithTitle("Continue", {});
    alert->show();
}

}  // namespace

std::shared_ptr<F2RunLevelMigration> F2RunLevelMigration::create(F2RunLevelServices services,
                                                                 std::weak_ptr<F2UserContext> userContext) {
    return std::shared_ptr<F2RunLevelMigration>(new F2RunLevelMigration(std::move(services), std::move(userContext)));
}

void F2RunLevelMigration::enterFromPush() {
    const auto slots = services_.slots.lock();
    migrationManager_ = F2MigrationManager::create(userContext_, slots ? slots->migration : F2MigrationSlots{});
    // The delegate has to be in place before migrate(), or a homescreen report made during the
    // call would find no one to show the welcome.
    migrationManager_->setDelegate(std::static_pointer_cast<F2RunLevelMigration>(shared_from_this()));
    migrationManager_->migrate();
    proceedToNextState();
}

void F2RunLevelMigration::proceedToNextState() { pushLevel(F2RunLevelApplication::create(services_, userContext_)); }

void F2RunLevelMigration::didMigrateHomescreenConfigurationWithData(bool) {
    if (platform::Device::current().idiom() != platform::Device::Idiom::Pad) return;
    auto context = userContext_.lock();
    auto prefs = context ? context->tarvoPrefManager() : nullptr;
    // Nothing is recorded on this path, so a later report can still show the welcome.
    if (!prefs) return;
    const auto shownKey = KXATarvoPrefPreferenceKeyPair::keyWithKey(kWelcomeShownKey, true);
    const auto flavourKey = KXATarvoPrefPreferenceKeyPair::keyWithKey(kUsingNewFlavourKey, true);
    if (prefs->valueForPrefKey(shownKey) == "YES") return;

    auto& defaults = platform::UserDefaults::standard();
    // The flag sits in the device's defaults, not in the user's preferences. Clearing it below
    // means that the next user on this device goes through the general choice instead.
    if (F2DeviceSystemMajorVersion() > 6 && defaults.boolValue(kF2ClassicPad)) {
        showWelcome("Welcome!", "Welcome to the new %@.");
        prefs->setValueForKey(flavourKey, "YES-FORCED-IN-IOS7");
        prefs->setValueForKey(shownKey, "YES");
        defaults.set(kF2ClassicPad, false);
        defaults.synchronize();
        return;
    }

    const auto flavour = prefs->valueForPrefKey(flavourKey);
    // The user's own preferences: what the device declares it supports ("notifications.msg.
    // commandSupport" and the like, written by the notification settings for every user as the
    // session starts, before this runs) is left out, or a brand-new user would count as one who
    // had the application already.
    const auto keys = prefs->allPreferenceKeys();
    const auto keyCount = static_cast<std::size_t>(
        std::count_if(keys.begin(), keys.end(), [](const KXATarvoPrefPreferenceKeyPair& key) {
            const bool declaration = key.deviceSpecific && key.name.starts_with("notifications.") &&
                                     key.name.ends_with(".commandSupport");
            return !declaration;
        }));
    // One remaining key still counts as a new user. With three keys, two of them command-support
    // declarations, the count is 1 and the plain welcome appears.
    if (keyCount <= 1) {
        showWelcome("Welcome!", "Welcome to %@.");
    } else if (!flavour) {
        showWelcome("Welcome!", "Welcome to the new %@.");
    } else if (*flavour == "NO" || *flavour == "NO-SKIPPED-FEEDBACK") {
        showWelcome("Welcome back!", "Welcome back to the new %@.");
    }
    // Recorded even when no alert was shown, as for a flavour that is neither missing nor one of
    // the two "NO" values, so the next report stops at the check of the shown key.
    prefs->setValueForKey(flavourKey, "YES-FORCED-IN");
    prefs->setValueForKey(shownKey, "YES");
}
