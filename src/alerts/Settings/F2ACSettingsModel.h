/*
 * Declares one shared model that screens read synchronously from cached values and change through
 * setters, with notifications and observable counts announcing the changes. It must be owned by a
 * shared pointer and created through the factory, which also does the registration and the first
 * load. View options are edited in two phases, set and then commit, whereas push options are read
 * as a shared object, edited in place and passed back to a write method. Definitions are empty
 * until a refresh or a setter fills them.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/KeyValueObserving.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefObservers.h"

// Forward declarations are enough because these types appear here only behind pointers, references
// or template arguments; code that uses their members includes their own headers.
class F2ACSettingsModelAlertDefinition;
class F2ACSettingsModelAppPushOptions;
class F2AlertsMetricsSink;
class KXATarvoPrefManager;
namespace ACMobAlCatHttp {
class AlrtAlertDefinition;
class EcoAlertDefinition;
class NlrtAlertDefinition;
}  // namespace ACMobAlCatHttp
namespace F2ACSettingsModelInternal {
class ACRequestGroup;
class ServerRequesterGetAlertDefinitions;
}  // namespace F2ACSettingsModelInternal

// Names of the notifications the model posts with itself as the sender; compare the sender if
// several models can exist.
extern const char* const F2ACSettingsModelPersonalChanged;
extern const char* const F2ACSettingsModelSuggestedChanged;
extern const char* const F2ACSettingsModelFlowLevelChanged;
extern const char* const F2ACSettingsModelAlertDefinitionsUpdated;
extern const char* const ACSelectedCategory;
extern const char* const ACLastViewedDates;

// The per-user model behind the alert settings: the view options (personal, suggested, flow level)
// edited as pending values and committed together; the push options of each alert application;
// the alert definitions fetched for the settings screens. Every value lives in the server-synced
// preferences as a device-specific preference. Screen-facing calls run on the main thread;
// preference updates, which arrive on the preference queue's thread, are moved to the main queue
// (asynchronously, in order) before they touch the model or post a notification.
class F2ACSettingsModel : public std::enable_shared_from_this<F2ACSettingsModel>,
                          public KXATPPreferenceObserverInterface,
                          public platform::KeyValueObserving {
public:
    using Definitions = std::vector<std::shared_ptr<F2ACSettingsModelAlertDefinition>>;
    using PushOptions = std::shared_ptr<F2ACSettingsModelAppPushOptions>;

    static constexpr const char* kPersonalPref = "pref.alerts.viewOptions.personal.enabled";
    static constexpr const char* kSuggestedPref = "pref.alerts.viewOptions.suggested.enabled";
    static constexpr const char* kFlowLevelPref = "pref.alerts.viewOptions.flowLevel";
    // The filter names are bases, not complete preference names: ".enabled" and ".rules" are
    // appended to reach the stored values.
    static constexpr const char* kAlrtFilter = "notifications.alrt.filter";
    static constexpr const char* kNlrtFilter = "notifications.nlrt.filter";
    static constexpr const char* kEcoFilter = "notifications.eco.filter";

    // Registers with the preferences and reads the three view options (posting their notifications).
    static std::shared_ptr<F2ACSettingsModel> initWithTarvoPrefManager(const std::shared_ptr<KXATarvoPrefManager>& prefManager,
                                                                      std::shared_ptr<F2AlertsMetricsSink> metrics = nullptr);
    // Public so that std::make_shared can reach it, but an object built directly is neither
    // registered for updates nor loaded, and it has no server requester.
    F2ACSettingsModel(const std::shared_ptr<KXATarvoPrefManager>& prefManager, std::shared_ptr<F2AlertsMetricsSink> metrics);
    ~F2ACSettingsModel() override;

    // The getters return the last loaded or committed value without asking the preferences, so
    // they are cheap and don't show pending edits.
    bool personalEnabled() const { return m_personalCached; }
    bool suggestedEnabled() const { return m_suggestedCached; }
    int flowLevel() const { return m_flowLevelCached; }
    int flowLevelPriority() const { return priorityForFlowLevel(m_flowLevelCached); }
    static int priorityForFlowLevel(int level);

    // These setters hold an edit back until commitChanges(); there is no call that drops a pending
    // edit.
    void setNewPersonalEnabledValue(bool value);
    void setNewSuggestedEnabledValue(bool value);
    void setNewFlowLevelValue(int value);
    void updateFlowLevelToDirtyValue();
    void commitChanges();
    // The update methods reload one option from the preferences and post its notification even if
    // the value is the same as before.
    void updatePersonal();
    void updateSuggested();
    void updateFlowLevel();

    // Returns the cached, shared options and refreshes the matching count, which may call
    // observers during the read. Edit the returned object and hand it to the write method to save
    // it.
    PushOptions alrtReadPushOptions();
    PushOptions nlrtReadPushOptions();
    PushOptions ecoReadPushOptions();
    // Gives a separate object at each call, so editing it doesn't affect what the cached read
    // methods return.
    PushOptions readPushOptionsForApp(const std::string& filterName) const;
    void alrtWritePushOptions(const PushOptions& options);
    void nlrtWritePushOptions(const PushOptions& options);
    void ecoWritePushOptions(const PushOptions& options);
    // Accepts only the three filter constants above; null options are ignored as well.
    void writePushOptionsForApp(const std::string& filterName, const PushOptions& options);
    static unsigned calcEnabledRulesCount(const PushOptions& options);
    // Observable under "enabledALRTRulesCount", "enabledNLRTRulesCount", "enabledECORulesCount".
    unsigned enabledALRTRulesCount() const { return m_enabledCounts[0]; }
    unsigned enabledNLRTRulesCount() const { return m_enabledCounts[1]; }
    unsigned enabledECORulesCount() const { return m_enabledCounts[2]; }

    // Null until the first list is stored, which differs from a stored list with no entries. The
    // reference is to the model's own slot, so copy the shared pointer to keep a list across a
    // refresh.
    const std::shared_ptr<Definitions>& alrtAlertDefinitions() const { return m_definitions[0]; }
    const std::shared_ptr<Definitions>& nlrtAlertDefinitions() const { return m_definitions[1]; }
    const std::shared_ptr<Definitions>& ecoAlertDefinitions() const { return m_definitions[2]; }
    void setCachedAlrtAlertDefinitions(Definitions definitions);
    void setCachedNlrtAlertDefinitions(Definitions definitions);
    void setCachedEcoAlertDefinitions(Definitions definitions);

    // The definitions of one application, or of all three in one group; the blocks run once,
    // on the main thread, after every request of the group ended.
    using SuccessBlock = std::function<void()>;
    using FailureBlock = std::function<void(const std::string& message)>;
    void refreshAlrtAlertDefinitions(SuccessBlock success, FailureBlock failed);
    void refreshNlrtAlertDefinitions(SuccessBlock success, FailureBlock failed);
    void refreshEcoAlertDefinitions(SuccessBlock success, FailureBlock failed);
    void refreshAlertDefinitions(SuccessBlock success, FailureBlock failed);
    // Sends the request as part of a group the caller supplies and keeps open; the refresh methods
    // above do this themselves.
    void updateAlrtAlertDefinitions(const std::shared_ptr<F2ACSettingsModelInternal::ACRequestGroup>& group);
    void updateNlrtAlertDefinitions(const std::shared_ptr<F2ACSettingsModelInternal::ACRequestGroup>& group);
    void updateEcoAlertDefinitions(const std::shared_ptr<F2ACSettingsModelInternal::ACRequestGroup>& group);
    // Converts parsed server definitions into display rows and replaces the whole list for that
    // application; nothing is merged with the earlier one.
    void setAlrtAlertDefinitions(const std::vector<ACMobAlCatHttp::AlrtAlertDefinition>& definitions);
    void setNlrtAlertDefinitions(const std::vector<ACMobAlCatHttp::NlrtAlertDefinition>& definitions);
    void setEcoAlertDefinitions(const std::vector<ACMobAlCatHttp::EcoAlertDefinition>& definitions);

    // KXATPPreferenceObserverInterface
    void tarvoPrefPreferenceUpdated(const std::shared_ptr<const TarvoPref::TarvoPrefPreference>& preference) override;

    // platform::KeyValueObserving
    platform::KeyValueObservable& keyValueObservable() override { return m_observable; }
    platform::Value valueForKeyPath(const std::string& keyPath) const override;

    // Null once the manager is gone, because the model doesn't keep it alive.
    std::shared_ptr<KXATarvoPrefManager> prefManager() const { return m_prefManager.lock(); }

private:
    void start();
    void onPreferenceUpdated(const std::string& name);
    void post(const char* name);
    void logEvent(const std::string& name);
    std::optional<std::string> value(const std::string& name) const;
    void write(const std::string& name, const std::string& value);
    // The app argument of the private methods is an unchecked array index and must be 0, 1 or 2.
    PushOptions readPushOptions(int app);
    void writePushOptions(int app, const PushOptions& options);
    void setEnabledCount(int app, unsigned count);
    void setCachedDefinitions(int app, Definitions definitions);
    void sendDefinitionsRequest(int type, const std::shared_ptr<F2ACSettingsModelInternal::ACRequestGroup>& group);

    // Starting values match the defaults used when a preference is missing: both options on and
    // level 2.
    bool m_personalCached = true;
    bool m_suggestedCached = true;
    int m_flowLevelCached = 2;
    // The pending values mean something only while the matching dirty flag is set.
    bool m_personalNewValue = true;
    bool m_suggestedNewValue = true;
    int m_flowLevelNewValue = 2;
    bool m_personalDirty = false;
    bool m_suggestedDirty = false;
    bool m_flowLevelDirty = false;
    // Held weakly, so each use has to lock it and deal with a null result.
    std::weak_ptr<KXATarvoPrefManager> m_prefManager;
    std::shared_ptr<F2AlertsMetricsSink> m_metrics;
    // Observed rule counts; they change on a read or write of push options, not at once when a
    // preference update arrives.
    unsigned m_enabledCounts[3] = {0, 0, 0};
    std::shared_ptr<Definitions> m_definitions[3];
    // An empty slot means "parse at the next read"; preference updates reset it.
    PushOptions m_pushOptions[3];
    std::shared_ptr<F2ACSettingsModelInternal::ServerRequesterGetAlertDefinitions> m_serverRequester;
    platform::KeyValueObservable m_observable;
};
