/*
 * Loads the home screen's widget configuration from the key-value store, writes local changes back
 * after a delay, and takes in copies that arrive through the store. importWidgetConfiguration sets
 * the live configuration, which later steps save from or update in place, so it has to run first.
 * Delayed saves share a single timer, and while it waits, received copies are ignored. A conflict
 * is settled by applying one side to the live configuration and scheduling a forced save. stop, or
 * failing that the destructor, cancels the timer and writes directly.
 */
#include "src/home/ui/App/F2HomePreferencesManager.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/text/Calendar.h"
#include "platform/text/DateFormatter.h"
#include "platform/foundation/Bundle.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreContext.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreContextConflict.h"
#include "src/dataservices/TarvoPref/TarvoPrefPreference.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/home/Configuration/F2WidgetConfigurationData.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/ui/App/F2WidgetConfigurationUpdater.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/User/F2UserContext.h"

using platform::Value;

std::shared_ptr<F2HomePreferencesManager> F2HomePreferencesManager::initWithKeyValueStoreContext(
    std::string context, const std::shared_ptr<F2UserContext>& userContext, Migration migration) {
    auto manager = std::make_shared<F2HomePreferencesManager>(std::move(context), userContext, std::move(migration));
    // Registration happens here and not in the constructor because the store is given a shared_ptr
    // to the manager. The context name was moved into the manager above, so it is read back from
    // there.
    if (userContext && userContext->keyValueStore()) {
        userContext->keyValueStore()->addObserver(manager, manager->m_keyValueStoreContext);
    }
    KXLOG_DEBUG(KXConsoleCategory::DASHBOARD, "Home configuration manager created");
    return manager;
}

F2HomePreferencesManager::F2HomePreferencesManager(std::string context, const std::shared_ptr<F2UserContext>& userContext,
                                                   Migration migration)
    : m_userContext(userContext), m_keyValueStoreContext(std::move(context)), m_migration(std::move(migration)) {}

// Covers a manager released without stop. It can't simply call stop, since shared_from_this throws
// once destruction has begun, so it repeats just the steps that work without it. After a stop
// there is nothing left to do.
F2HomePreferencesManager::~F2HomePreferencesManager() {
    if (m_stopped) return;
    KXLOG_DEBUG(KXConsoleCategory::DASHBOARD, "Home configuration manager destroyed");
    if (m_saveBufferTimer) m_saveBufferTimer->invalidate();
    if (auto dialog = m_conflictAlertView.lock()) dialog->dismiss();
    actualSaveOfWidgetConfiguration(false);
}

void F2HomePreferencesManager::stop() {
    if (m_stopped) return;
    // Set first, so that a save or conflict arriving during or after the shutdown is turned away.
    // The final write below still goes through because actualSaveOfWidgetConfiguration doesn't
    // check this flag.
    m_stopped = true;
    KXLOG_DEBUG(KXConsoleCategory::DASHBOARD, "Home configuration manager destroyed");
    if (auto dialog = m_conflictAlertView.lock()) dialog->dismiss();
    m_conflictAlertView.reset();
    m_shownConflict.reset();
    const auto context = m_userContext.lock();
    if (context && context->keyValueStore()) context->keyValueStore()->removeObserver(shared_from_this());
    if (m_saveBufferTimer) {
        m_saveBufferTimer->invalidate();
        m_saveBufferTimer.reset();
    }
    // Written directly, because the cancelled timer may have been holding the latest changes. This
    // runs even when no save was waiting.
    actualSaveOfWidgetConfiguration(false);
    if (m_widgetConfiguration) m_widgetConfiguration->removeObserver(this);
}

// --- Loading.

std::shared_ptr<F2WidgetConfiguration> F2HomePreferencesManager::importWidgetConfiguration() {
    // Null covers no user context, no store, no stored data and a migration that returned nothing;
    // each of them leads to the defaults.
    auto configuration = widgetConfigurationFromStore();
    if (!configuration) {
        configuration = defaultWidgetConfiguration();
        m_widgetConfiguration = configuration;
        // This only schedules the write. The timer reads m_widgetConfiguration when it fires, so
        // the defaults must be in place by then.
        saveWidgetConfiguration();
    }
    m_widgetConfiguration = configuration;
    // Observing starts after the defaults have been filled in, so appending those widgets isn't
    // reported here as a user change.
    configuration->addObserver(shared_from_this());
    return configuration;
}

std::shared_ptr<F2WidgetConfigurationData> F2HomePreferencesManager::widgetConfigurationDataFromStore() const {
    const auto context = m_userContext.lock();
    if (!context || !context->keyValueStore()) return nullptr;
    return F2WidgetConfigurationData::configurationFromKeyValueStore(*context->keyValueStore(),
                                                                     kF2KeyValueStoreHomeWidgetConfigurationKey,
                                                                     m_keyValueStoreContext);
}

std::shared_ptr<F2WidgetConfiguration> F2HomePreferencesManager::widgetConfigurationFromStore() const {
    auto data = widgetConfigurationDataFromStore();
    if (!data) return nullptr;
    // Migration works on the plain data, before any widget controllers are built from it. An empty
    // function leaves the data as it was read.
    if (m_migration) data = m_migration(data);
    if (!data) return nullptr;
    return F2WidgetConfiguration::initWithWidgetConfigurationData(data, m_userContext.lock());
}

std::vector<std::shared_ptr<F2WidgetData>> F2HomePreferencesManager::defaultWidgetsData() {
    return {
        F2WidgetData::dataWithApp(kF2AppNameMarkets, "Market Data Widget", 1,
                                  Value::dictionary({{"View Key", "WEI"},
                                                     {"Title", "World Equity Indices"},
                                                     {"App ID", 117},
                                                     {"kWidgetParametersKey", Value::dictionary()}})),
        F2WidgetData::dataWithApp(
            kF2AppNameNews, "News Widget", 1,
            Value::dictionary({{"Article list id", Value::dictionary({{"articleListType", "F2NewsMobileNewsPageModelType"}})},
                               {"Widget title", platform::Bundle::main().localizedString("De Ruzaru Ruzi")}})),
        F2WidgetData::dataWithApp(kF2AppNameSecurity, "Quote", 1, Value::dictionary({{"tickerString", "AAPL US Equity"}})),
    };
}

std::shared_ptr<F2WidgetConfiguration> F2HomePreferencesManager::defaultWidgetConfiguration() const {
    auto configuration = F2WidgetConfiguration::create();
    const auto context = m_userContext.lock();
    for (const auto& data : defaultWidgetsData()) {
        // A widget that can't be made is left out, so the default screen may hold fewer widgets
        // than the list above.
        if (auto widget = F2WidgetController::widgetControllerFromData(data, context)) configuration->appendHomeWidget(widget);
    }
    return configuration;
}

// --- Saving.

void F2HomePreferencesManager::saveWidgetConfiguration(bool force) {
    if (m_stopped) return;
    // Each request restarts the delay, so a burst of changes ends in one write: three changes in
    // quick succession cancel two timers and let the third fire.
    if (m_saveBufferTimer) m_saveBufferTimer->invalidate();
    // The run loop keeps the timer alive, so the timer must not keep the manager alive in turn.
    // The force flag travels as the timer's user info.
    std::weak_ptr<F2HomePreferencesManager> weak = weak_from_this();
    m_saveBufferTimer = platform::Timer::create(
        kSaveBufferSeconds, false,
        [weak](platform::Timer& timer) {
            if (auto self = weak.lock()) self->saveWidgetConfigAfterBufferTimer(timer);
        },
        force);
    platform::RunLoop::main().add(m_saveBufferTimer);
}

void F2HomePreferencesManager::saveWidgetConfigAfterBufferTimer(platform::Timer& timer) {
    // The pending mark is cleared before writing, so received configurations are accepted again
    // from here on. The comparison protects a newer timer from being dropped by an older one that
    // still fires.
    if (m_saveBufferTimer.get() == &timer) m_saveBufferTimer.reset();
    m_conflictSettlementPending = false;
    // The pointer form of any_cast gives null instead of throwing when the user info holds no
    // bool, and that counts as not forced.
    const auto* force = std::any_cast<bool>(&timer.userInfo());
    if (m_canSave) actualSaveOfWidgetConfiguration(force && *force);
}

void F2HomePreferencesManager::actualSaveOfWidgetConfiguration(bool force) {
    const auto context = m_userContext.lock();
    // The user context is held weakly and may already be gone when the last save runs, in which
    // case nothing is written.
    if (!m_widgetConfiguration || !context || !context->keyValueStore()) return;
    auto data = m_widgetConfiguration->configurationData();
    // Stored without a banner, a configuration reads back with an empty banner: store it that way
    // so that an unchanged configuration is recognised (and not written again) and the copy on the
    // user's other devices is valid.
    if (!data->bannerWidget()) data->setBannerWidget(F2WidgetData::dataWithApp(std::nullopt, std::nullopt, 0));
    F2WidgetConfigurationData::saveConfiguration(data, *context->keyValueStore(),
                                                 kF2KeyValueStoreHomeWidgetConfigurationKey, m_keyValueStoreContext,
                                                 force);
}

// --- Configurations from the store.

void F2HomePreferencesManager::updateWidgetConfigurationFromPrefs(const F2KeyValueStoreContext& context, bool forceUpdate) {
    KXLOG_DEBUG(KXConsoleCategory::DASHBOARD, "Received new home screen configuration");
    const auto data = F2WidgetConfigurationData::configurationFromData(
        context.objectForKey(kF2KeyValueStoreHomeWidgetConfigurationKey));
    // A rejected copy leaves the live configuration as it is and schedules no save. Callers can
    // tell by checking isSavePending afterwards.
    if (!data || !data->isValid() || !m_widgetConfiguration) {
        KXLOG_WARN(KXConsoleCategory::DASHBOARD, "Received empty or invalid homescreen configuration!");
        return;
    }
    // The updater edits the live object in place, because the appender and the user context share
    // it. Saving is suspended around those edits, and one save of the finished result is scheduled
    // afterwards.
    suspendSave();
    F2WidgetConfigurationUpdater::updateWidgetConfiguration(*m_widgetConfiguration, *data, m_userContext.lock());
    resumeSave();
    saveWidgetConfiguration(forceUpdate);
}

void F2HomePreferencesManager::keyValueUpdated(F2KeyValueStore&, const std::shared_ptr<const F2KeyValueStoreContext>& context) {
    // The store can report other contexts as well; only the one this manager was created for
    // matters.
    if (!context || context->name() != m_keyValueStoreContext) return;
    // A local save waiting to be written wins: it writes this device's configuration over the
    // received one.
    if (m_saveBufferTimer) {
        KXLOG_DEBUG(KXConsoleCategory::DASHBOARD, "Ignoring a received home screen configuration while a local save is pending");
        return;
    }
    updateWidgetConfigurationFromPrefs(*context, false);
}

platform::Date F2HomePreferencesManager::startOfToday() { return platform::text::Calendar::startOfDay(platform::Date::now()); }

std::string F2HomePreferencesManager::conflictMessage(const std::string& updatedBy, platform::Date updated) {
    const auto formatter = platform::text::DateFormatter::create();
    std::string when;
    // The comparison is strict, so a copy stamped exactly at midnight today is described by its
    // date. With an English 12-hour clock, a change at 9:05 this morning by "Desk" reads "modified
    // by Desk today at 9:05 AM".
    if (updated > startOfToday()) {
        formatter->setDateStyle(platform::text::DateFormatter::Style::None);
        formatter->setTimeStyle(platform::text::DateFormatter::Style::Short);
        when = "today at " + formatter->string(updated);
    } else {
        formatter->setDateStyle(platform::text::DateFormatter::Style::Medium);
        formatter->setTimeStyle(platform::text::DateFormatter::Style::None);
        when = "on " + formatter->string(updated);
    }
    const std::string device = updatedBy.empty() ? std::string("an unknown device") : updatedBy;
    return "Your home screen was modified by " + device + " " + when +
           ".\n\nDo you wish to keep what you're currently using, or use the latest version available?";
}

bool F2HomePreferencesManager::keyValueConflict(F2KeyValueStore&,
                                                const std::shared_ptr<const F2KeyValueStoreContextConflict>& conflict) {
    KXLOG_DEBUG(KXConsoleCategory::DASHBOARD, "Home screen configuration conflict");
    auto& main = platform::RunLoop::main();
    // Handling shows a dialog and changes the live configuration, so it belongs on the main run
    // loop. From another thread it is only queued, and true is returned before it has run; the
    // captured conflict stays alive until then.
    if (main.isCurrent()) {
        handleConflict(conflict);
    } else {
        std::weak_ptr<F2HomePreferencesManager> weak = weak_from_this();
        main.perform([weak, conflict] {
            if (auto self = weak.lock()) self->handleConflict(conflict);
        });
    }
    return true;
}

void F2HomePreferencesManager::handleConflict(const std::shared_ptr<const F2KeyValueStoreContextConflict>& conflict) {
    if (!conflict || m_stopped) return;
    // While the forced save of a settled conflict is still waiting, the store can offer the
    // conflict again, and asking twice would undo the user's answer. An open dialog is exempt, as
    // it has to be refreshed below.
    if (m_conflictSettlementPending && isSavePending() && !m_conflictAlertView.lock()) {
        KXLOG_DEBUG(KXConsoleCategory::DASHBOARD,
                    "Conflict offered again before the settled copy was saved; keeping the settlement.");
        return;
    }
    // Without a preference the message falls back to "an unknown device" and the current time.
    const auto& preference = conflict->conflict();
    const std::string message = conflictMessage(preference ? preference->updatedBy() : std::string(),
                                                preference ? preference->updated() : platform::Date::now());
    if (auto dialog = m_conflictAlertView.lock()) {
        // The dialog now stands for this conflict: its buttons apply these copies.
        dialog->setMessage(message);
        m_shownConflict = conflict;
        KXLOG_DEBUG(KXConsoleCategory::DASHBOARD, "Cancelled previous conflict.");
        return;
    }
    const auto valueOf = [](const std::shared_ptr<const F2KeyValueStoreContext>& context) {
        return F2WidgetConfigurationData::configurationFromData(
            context ? context->objectForKey(kF2KeyValueStoreHomeWidgetConfigurationKey) : Value());
    };
    const auto current = valueOf(conflict->currentContext());
    const auto latest = valueOf(conflict->latestContext());
    // Both copies must be readable to count as equal; if either is missing or unreadable the user
    // is asked. Equal copies need no question, but the latest one is still saved with force to
    // settle the conflict.
    if (current && latest && current->isEqual(latest)) {
        KXLOG_DEBUG(KXConsoleCategory::DASHBOARD,
                    "Configurations are the same - auto-resolving conflict with latest configuration.");
        if (conflict->latestContext()) {
            updateWidgetConfigurationFromPrefs(*conflict->latestContext(), true);
            // Read back instead of set to true, because an invalid copy is rejected without
            // scheduling a save, and the mark would then block later conflicts for no reason.
            m_conflictSettlementPending = isSavePending();
        }
        return;
    }
    m_shownConflict = conflict;
    auto dialog = F2AlertView::alertViewWithTitle("Home Screen Conflict", message);
    std::weak_ptr<F2HomePreferencesManager> weak = weak_from_this();
    // The buttons capture a side and not the conflict, since a later conflict may replace
    // m_shownConflict while the dialog is open.
    dialog->addButtonWithTitle("Keep Current", [weak] {
        if (auto self = weak.lock()) self->applyConflictSide(false);
    });
    dialog->addButtonWithTitle("Use Latest", [weak] {
        if (auto self = weak.lock()) self->applyConflictSide(true);
    });
    // Only a weak reference is kept, so once the dialog is gone the next conflict opens a new one.
    m_conflictAlertView = dialog;
    dialog->show();
}

void F2HomePreferencesManager::applyConflictSide(bool latest) {
    // The conflict is taken out and both members are cleared before anything is applied, so a
    // second call finds nothing and returns. The local pointer keeps the chosen context alive
    // during the update.
    const auto conflict = std::move(m_shownConflict);
    m_shownConflict.reset();
    m_conflictAlertView.reset();
    if (!conflict) return;
    // Keeping the current side also applies a copy, the one carried by the conflict, and saves it
    // with force; it doesn't just leave the live configuration alone.
    const auto& context = latest ? conflict->latestContext() : conflict->currentContext();
    if (context) {
        updateWidgetConfigurationFromPrefs(*context, true);
        m_conflictSettlementPending = isSavePending();
    }
}
