#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreDelegate.h"
#include "src/home/ui/Configuration/F2WidgetConfigurationObserver.h"

namespace platform {
class Timer;
}

class F2AlertView;
class F2KeyValueStoreContext;
class F2UserContext;
class F2WidgetConfigurationData;
class F2WidgetData;

inline constexpr const char* kF2KeyValueStoreAppHomeContext = "F2KeyValueStoreContextHome";
inline constexpr const char* kF2KeyValueStoreHomeWidgetConfigurationKey = "kF2AppNameHomeWidgetConfiguration";

// Owns the user's home configuration: loads it from the key-value store (or builds the default
// one), saves every change 7 seconds after the last one, applies configurations that arrive from
// the user's other devices and settles conflicts between this device's copy and the latest one on
// the server, asking the user with "Home Screen Conflict" when the two differ.
//
// Main thread, except `keyValueConflict`, which may come from the preferences' thread and hands
// the whole decision to the main thread (so two conflicts are settled one after the other). `stop` ends the observing of the store, takes a conflict dialog
// away and writes a pending save; the destructor writes one too when `stop` did not run.
class F2HomePreferencesManager : public F2KeyValueStoreDelegate,
                                 public F2WidgetConfigurationObserver,
                                 public std::enable_shared_from_this<F2HomePreferencesManager> {
public:
    // Runs on every stored configuration before it is built (the upgrade of older forms).
    using Migration = std::function<std::shared_ptr<F2WidgetConfigurationData>(std::shared_ptr<F2WidgetConfigurationData>)>;

    static constexpr double kSaveBufferSeconds = 7.0;

    static std::shared_ptr<F2HomePreferencesManager> initWithKeyValueStoreContext(
        std::string context, const std::shared_ptr<F2UserContext>& userContext, Migration migration = {});
    F2HomePreferencesManager(std::string context, const std::shared_ptr<F2UserContext>& userContext, Migration migration);
    ~F2HomePreferencesManager() override;

    // The stored configuration (after the migration), else the default one, saved after the
    // buffer delay; observed by this manager from then on.
    std::shared_ptr<F2WidgetConfiguration> importWidgetConfiguration();
    std::shared_ptr<F2WidgetConfigurationData> widgetConfigurationDataFromStore() const;
    std::shared_ptr<F2WidgetConfiguration> widgetConfigurationFromStore() const;
    // The three default widgets whose apps make a controller, no banner, the switch off.
    std::shared_ptr<F2WidgetConfiguration> defaultWidgetConfiguration() const;
    // The widget data of the default configuration, in order.
    static std::vector<std::shared_ptr<F2WidgetData>> defaultWidgetsData();

    const std::shared_ptr<F2WidgetConfiguration>& widgetConfiguration() const { return m_widgetConfiguration; }

    // --- Saving.
    void saveWidgetConfiguration() { saveWidgetConfiguration(false); }
    // (Re)starts the 7-second wait; the force flag of the last request wins.
    void saveWidgetConfiguration(bool force);
    void saveWidgetConfigAfterBufferTimer(platform::Timer& timer);
    void actualSaveOfWidgetConfiguration(bool force);
    void suspendSave() { m_canSave = false; }
    void resumeSave() { m_canSave = true; }
    bool isSavePending() const { return m_saveBufferTimer != nullptr; }

    // --- Configurations from the store.
    void updateWidgetConfigurationFromPrefs(const F2KeyValueStoreContext& context, bool forceUpdate);
    void keyValueUpdated(F2KeyValueStore& store, const std::shared_ptr<const F2KeyValueStoreContext>& context) override;
    bool keyValueConflict(F2KeyValueStore& store,
                          const std::shared_ptr<const F2KeyValueStoreContextConflict>& conflict) override;
    // The conflict dialog while it is shown.
    std::shared_ptr<F2AlertView> conflictAlertView() const { return m_conflictAlertView.lock(); }
    // The dialog's text for a copy written by that device at that time.
    static std::string conflictMessage(const std::string& updatedBy, platform::Date updated);
    static platform::Date startOfToday();

    void stop();

    // --- The configuration's observer: each change schedules a save.
    void didAddWidget(F2WidgetConfiguration&, const Widget&, int) override { saveWidgetConfiguration(); }
    void didRemoveWidget(F2WidgetConfiguration&, const Widget&) override { saveWidgetConfiguration(); }
    void didMoveWidget(F2WidgetConfiguration&, const Widget&, int, int) override { saveWidgetConfiguration(); }
    void didChangeBannerWidget(F2WidgetConfiguration&, const Widget&) override { saveWidgetConfiguration(); }
    void didChangeBannerEnabled(F2WidgetConfiguration&, bool) override { saveWidgetConfiguration(); }

private:
    void handleConflict(const std::shared_ptr<const F2KeyValueStoreContextConflict>& conflict);
    void applyConflictSide(bool latest);

    std::shared_ptr<F2WidgetConfiguration> m_widgetConfiguration;
    std::weak_ptr<F2UserContext> m_userContext;
    std::string m_keyValueStoreContext;
    Migration m_migration;
    bool m_canSave = true;
    bool m_stopped = false;
    // A conflict was settled (by the user's choice or silently) and the settled copy waits for the
    // save timer to be written with force. The preferences offer the same conflict again for each
    // server change until that write: those offers are answered by the pending write, not asked again.
    bool m_conflictSettlementPending = false;
    std::shared_ptr<platform::Timer> m_saveBufferTimer;
    std::weak_ptr<F2AlertView> m_conflictAlertView;
    // The copies the dialog's buttons apply: those of the conflict the dialog shows.
    std::shared_ptr<const F2KeyValueStoreContextConflict> m_shownConflict;
};
