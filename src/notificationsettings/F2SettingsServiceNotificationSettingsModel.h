#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/KeyValueObserving.h"
#include "src/chat/app/F2ZQNotifierChannels.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefObservers.h"
#include "src/mail/lists/F2MessageFolderList.h"
#include "src/notificationsettings/F2ServiceNotificationsSound.h"
#include "src/notificationsettings/F2ServiceNotificationsTypes.h"

class F2KeyValueStore;
class F2MessageService;
class F2SettingsServiceNotificationSettingsModelObserver;
class F2SettingsServiceNotificationsTableFactory;
class F2UserContext;
class F2ZQSignInTracker;
class KXAMessageManager;
class KXAMessagePerson;
class KXATarvoPrefManager;

// Read by the mail app's badge controller from the preferences itself.
inline constexpr const char* kF2NotificationSettingsShowBadgeCountOnIconKey = "notifications.showBadgeCountOnIcon";

// Which mail (MSG) and chat (ZQ) events raise pushes on this device for the signed-in user: the
// switches, delivery options, sounds, badge settings and the sender, folder, category and
// persistent-room rules, kept as device-specific synced preferences "notifications.*" (text values:
// flags "1"/"0", decimal numbers, compact JSON for sounds and rules) that the server reads.
//
// The model lives on the main thread: pages read and change its fields there, and setters only
// store; `saveChangesForAppTypes` writes one area's keys whose text changed (under a recursive
// lock, so two commits never interleave). Changes from the server arrive on the preference
// queue's thread: the model applies them on the main queue, asynchronously and in arrival order,
// re-reading the key when it runs. docs/notificationsettings.md has the keys and formats.
class F2SettingsServiceNotificationSettingsModel : public platform::KeyValueObserving,
                                                  public KXATPPreferenceObserverInterface,
                                                  public F2VirtualListObserver,
                                                  public F2ZQSoundSettings,
                                                  public std::enable_shared_from_this<F2SettingsServiceNotificationSettingsModel> {
public:
    using Persons = std::vector<std::shared_ptr<KXAMessagePerson>>;
    using Sound = F2ServiceNotificationsSound::Ptr;
    // The settings pages' dispatcher: the screen library installs its maker (the model's library
    // links no screen); without one the model has no table factory.
    using TableFactoryMaker = std::function<std::shared_ptr<F2SettingsServiceNotificationsTableFactory>(
        const std::shared_ptr<F2SettingsServiceNotificationSettingsModel>& model, const std::shared_ptr<F2UserContext>& userContext)>;
    static void setTableFactoryMaker(TableFactoryMaker maker);

    // The loaded model (see docs/notificationsettings.md for the order of its set-up).
    static std::shared_ptr<F2SettingsServiceNotificationSettingsModel> initWithTarvoPrefManager(
        const std::shared_ptr<KXATarvoPrefManager>& prefManager, const std::shared_ptr<KXAMessageManager>& messageManager,
        const std::shared_ptr<F2MessageService>& messageService, std::shared_ptr<F2ZQSignInTracker> zqTracker,
        const std::shared_ptr<F2UserContext>& userContext);
    struct Passkey;
    F2SettingsServiceNotificationSettingsModel(const Passkey&, const std::shared_ptr<KXATarvoPrefManager>& prefManager,
                                               const std::shared_ptr<KXAMessageManager>& messageManager,
                                               const std::shared_ptr<F2MessageService>& messageService,
                                               std::shared_ptr<F2ZQSignInTracker> zqTracker);
    ~F2SettingsServiceNotificationSettingsModel() override;
    F2SettingsServiceNotificationSettingsModel(const F2SettingsServiceNotificationSettingsModel&) = delete;
    F2SettingsServiceNotificationSettingsModel& operator=(const F2SettingsServiceNotificationSettingsModel&) = delete;

    void addObserver(const std::shared_ptr<F2SettingsServiceNotificationSettingsModelObserver>& observer);
    void removeObserver(const F2SettingsServiceNotificationSettingsModelObserver* observer);

    // --- Fields. Setters only store; nothing is written until saveChangesForAppTypes.
    bool showBadgeOnAppIcon() const { return showBadgeOnAppIcon_; }
    // Observable by key "showBadgeOnAppIcon" (a server change updates the field silently).
    void setShowBadgeOnAppIcon(bool value);
    bool enableMSGNotifications() const { return enableMSGNotifications_; }
    void setEnableMSGNotifications(bool value) { enableMSGNotifications_ = value; }
    bool enableReplyNotifications() const { return enableReplyNotifications_; }
    void setEnableReplyNotifications(bool value) { enableReplyNotifications_ = value; }
    bool enableZQNotifications() const { return enableZQNotifications_; }
    void setEnableZQNotifications(bool value) { enableZQNotifications_ = value; }
    bool enablePChatNotifications() const { return enablePChatNotifications_; }
    void setEnablePChatNotifications(bool value) { enablePChatNotifications_ = value; }
    bool enableZQLogoffWarning() const { return enableZQLogoffWarning_; }
    void setEnableZQLogoffWarning(bool value) { enableZQLogoffWarning_ = value; }
    std::shared_ptr<KXATarvoPrefManager> prefManager() const { return prefManager_.lock(); }
    std::shared_ptr<KXAMessageManager> messageManager() const { return messageManager_.lock(); }
    std::shared_ptr<F2MessageService> messageService() const { return messageService_.lock(); }
    // Kept for the chat page; observable by key "zqTracker" (the old value in the change).
    const std::shared_ptr<F2ZQSignInTracker>& zqTracker() const { return zqTracker_; }
    void setZqTracker(std::shared_ptr<F2ZQSignInTracker> tracker);
    const std::shared_ptr<F2SettingsServiceNotificationsTableFactory>& tableFactory() const { return tableFactory_; }
    std::uint32_t badgeCountFunctions() const { return badgeCountFunctions_; }
    void setBadgeCountFunctions(std::uint32_t value) { badgeCountFunctions_ = value; }
    std::uint32_t badgeCountDuration() const { return badgeCountDuration_; }
    void setBadgeCountDuration(std::uint32_t value) { badgeCountDuration_ = value; }
    // Edited in place by the pages.
    std::set<std::string>& selectedMSGFolders() { return selectedMSGFolders_; }
    std::set<std::string>& selectedMSGCategories() { return selectedMSGCategories_; }
    Persons& permittedMSGSenders() { return permittedMSGSenders_; }
    Persons& blockedMSGSenders() { return blockedMSGSenders_; }
    std::set<std::string>& selectedPChats() { return selectedPChats_; }
    Persons& permittedZQSenders() { return permittedZQSenders_; }
    Persons& blockedZQSenders() { return blockedZQSenders_; }
    void setSelectedMSGFolders(std::set<std::string> v) { selectedMSGFolders_ = std::move(v); }
    void setSelectedMSGCategories(std::set<std::string> v) { selectedMSGCategories_ = std::move(v); }
    void setSelectedPChats(std::set<std::string> v) { selectedPChats_ = std::move(v); }
    const Sound& ZQTransientMessageSound() const { return zqTransientMessageSound_; }
    const Sound& ZQPersistentMessageSound() const { return zqPersistentMessageSound_; }
    const Sound& ZQChatRequestSound() const { return zqChatRequestSound_; }
    const Sound& ZQLogoffWarningSound() const { return zqLogoffWarningSound_; }
    // Plain stores, like the other setters: neither the theme observers nor the chat player hear of
    // them (setSoundForFeature does both).
    void setZQTransientMessageSound(Sound sound) { zqTransientMessageSound_ = std::move(sound); }
    void setZQPersistentMessageSound(Sound sound) { zqPersistentMessageSound_ = std::move(sound); }
    void setZQChatRequestSound(Sound sound) { zqChatRequestSound_ = std::move(sound); }
    void setZQLogoffWarningSound(Sound sound) { zqLogoffWarningSound_ = std::move(sound); }
    const Sound& MSGMessageSound() const { return msgMessageSound_; }
    void setMSGMessageSound(Sound sound) { msgMessageSound_ = std::move(sound); }
    std::int32_t deliveryOptionMSG() const { return deliveryOptionMSG_; }
    void setDeliveryOptionMSG(std::int32_t value) { deliveryOptionMSG_ = value; }
    std::uint32_t transientNotificationTypes() const { return transientNotificationTypes_; }
    void setTransientNotificationTypes(std::uint32_t value) { transientNotificationTypes_ = value; }
    std::int32_t deliveryOptionZQ() const { return deliveryOptionZQ_; }
    void setDeliveryOptionZQ(std::int32_t value) { deliveryOptionZQ_ = value; }
    std::shared_ptr<F2MessageFolderList> messageFolderList() const { return messageFolderList_.lock(); }
    // Observed from here on (the observation of the previous list ends); splits at once.
    void setMessageFolderList(const std::shared_ptr<F2MessageFolderList>& list);
    // The list, else the one the message service has for the user's own mailbox now (taken and
    // observed from then on); none while the service has none.
    std::shared_ptr<F2MessageFolderList> ownMessageFolderList();

    // --- Settings operations.
    void saveChangesForAppTypes(std::uint32_t appTypes);
    static std::uint32_t appTypeForFeature(std::uint32_t feature);
    static std::optional<std::vector<std::uint32_t>> featuresForAppType(std::uint32_t appType);
    static std::optional<std::string> userDescriptionForFeature(std::uint32_t feature);
    static std::optional<std::string> userDescriptionForApp(std::uint32_t appTypes);
    bool enabledForApp(std::uint32_t appType) const;
    bool enabledForFeature(std::uint32_t feature) const;
    void setEnabledForFeature(bool enabled, std::uint32_t feature);
    std::int32_t deliveryOptionForApp(std::uint32_t appType) const;
    void setDeliveryOptionForApp(std::int32_t option, std::uint32_t appType);
    bool userAbleToChangeDeliveryOptionForApp(std::uint32_t appType, std::int32_t option,
                                              bool ignoreDeliveryOptionDisplayCheck = false) const;
    bool shouldShowAlertStyleItemsForApps(std::uint32_t appTypes) const;
    std::string description() const;

    // Text values as the model reads them: a flag is true when, after blanks, a sign and leading
    // zeros, the text starts with Y, y, T, t or a digit 1-9; a number is the leading decimal
    // integer after blanks and a sign (0 when there is none).
    static bool flagFromText(const std::string& text);
    static std::int64_t numberFromText(const std::string& text);

    // --- Rules.
    void importFiltersForMSG();
    void importFiltersForZQType(std::uint32_t feature);
    void handleFilterStringForApp(const std::string& filterString, std::uint32_t feature);
    void handleFilterUnitForApp(const std::string& unit, std::uint32_t feature, int filterType);
    void seperateSelectedMSGFoldersAndCategoriesWithList(const F2MessageFolderList& list);
    void listDidUpdate(F2MessageFolderList& list, const std::vector<std::optional<F2VirtualListUpdates>>& updates) override;
    void saveMSGFilters();
    void saveZQFilters();
    static std::vector<std::string> filterUnitsForSenders(const Persons& senders);
    // The rule texts a commit writes for the lists as they are.
    std::string msgFiltersText() const;
    std::string zqSenderFiltersText() const;
    std::string zqRoomFiltersText() const;

    // --- Sounds.
    static const std::map<std::string, std::vector<Sound>>& sharedSoundConfig();
    static std::int32_t priorityForName(const std::string& name);
    static std::optional<std::string> soundCatalogKeyForFeature(std::uint32_t feature);
    static std::optional<std::vector<Sound>> soundsAvailableForFeature(std::uint32_t feature);
    static std::int32_t supportedPrioritiesForFeature(std::uint32_t feature);
    static std::optional<std::string> userDescriptionForPriority(std::int32_t priority);
    static Sound findSoundWithFileName(const std::string& fileName);
    static Sound soundFromJSON(const std::optional<std::string>& json);
    static std::optional<std::string> JSONFromSound(const Sound& sound);
    Sound soundForFeature(std::uint32_t feature) const;
    void setSoundForFeature(Sound sound, std::uint32_t feature, bool autoSave = true);
    void setSoundTheme(std::int32_t themeTag, std::uint32_t appType);
    static bool featureContainsThemeTags(std::uint32_t feature);
    std::int32_t commonThemeTagForApp(std::uint32_t appType) const;
    // The device lets this application's pushes play sounds.
    bool soundsEnabled() const;

    // --- Server-side controls (answers computed at every call).
    bool serverDeliveryOptionsEnabled() const { return true; }
    bool serverCoreBadgeCountsEnabled() const { return true; }
    bool serverCoreForceAlertStyleBanner() const { return true; }
    bool serverMSGNotificationsEnabled() const { return true; }
    bool serverMSGNewMessagesEventEnabled() const { return true; }
    bool serverMSGManageSendersEnabled() const { return true; }
    bool serverZQNotificationsEnabled() const { return true; }
    bool serverZQSignOffWarningEventEnabled() const { return true; }
    bool serverZQNewChatInviteEventEnabled() const { return true; }
    bool serverZQNewChatMessageEventEnabled() const { return true; }
    bool serverZQNewPChatMessageEventEnabled() const { return true; }
    bool serverZQManageSendersEnabled() const { return true; }
    bool serverCoreBadgeCountsMSGEnabled() const;
    bool serverCoreBadgeCountsZQEnabled() const;
    bool serverCoreBadgeCountsActivityEnabled() const;
    bool serverMSGReplyNotificationsEnabled() const;
    std::int64_t serverMSGDeliveryOptionMaxLevel() const;
    std::int64_t serverZQDeliveryOptionMaxLevel() const;
    bool serverFeatureEnabled(std::uint32_t feature) const;

    // --- In-app badges: "inAppBadgeDurationMSG", "inAppBadgeNumberOfRecentItemsMSG",
    // "inAppBadgeDurationZQ", "inAppBadgeNumberOfRecentItemsZQ", kept in the user's key-value
    // store (mail's and chat's settings contexts); duration 0 and 5 recent items by default.
    void setInAppBadgeStore(std::shared_ptr<F2KeyValueStore> store) { inAppBadgeStore_ = std::move(store); }
    std::uint32_t valueForKey(const std::string& key) const;
    void setValueForKey(std::uint32_t value, const std::string& key);

    // --- Preference observer and the chat's sound settings.
    void tarvoPrefPreferenceUpdated(const std::shared_ptr<const TarvoPref::TarvoPrefPreference>& preference) override;
    std::string soundFileNameForFeature(F2ServiceNotificationsFeature feature) const override;
    void setSoundDidChange(std::function<void(F2ServiceNotificationsFeature)> observer) override;

    platform::KeyValueObservable& keyValueObservable() override { return observable_; }
    platform::Value valueForKeyPath(const std::string& keyPath) const override;

private:
    void start(const std::shared_ptr<F2UserContext>& userContext);
    void importPrefsIntoModel();
    void importSounds();
    void declareDeviceCapabilities();
    void applyServerChange(const std::string& name);
    std::optional<std::string> prefValueForKey(const std::string& key) const;
    void saveValueForKey(const std::optional<std::string>& value, const std::string& key);
    std::optional<bool> flagForKey(const std::string& key) const;
    std::optional<std::int64_t> numberForKey(const std::string& key) const;
    void setTransientBit(std::uint32_t bit, bool on) {
        transientNotificationTypes_ = on ? (transientNotificationTypes_ | bit) : (transientNotificationTypes_ & ~bit);
    }
    Sound* soundFieldForFeature(std::uint32_t feature);
    void tellSoundChanged(std::uint32_t feature);
    bool overrideDefault(const char* key) const;
    bool badgeControl(bool base, const char* overrideKey, const char* preference) const;

    platform::KeyValueObservable observable_;
    // Shared with the sender-details callbacks, which may outlive the model.
    class ObserverList;
    std::shared_ptr<ObserverList> observers_;

    bool showBadgeOnAppIcon_ = false;
    bool enableMSGNotifications_ = false;
    bool enableReplyNotifications_ = false;
    bool enableZQNotifications_ = false;
    bool enablePChatNotifications_ = false;
    bool enableZQLogoffWarning_ = false;
    std::weak_ptr<KXATarvoPrefManager> prefManager_;
    std::weak_ptr<KXAMessageManager> messageManager_;
    std::weak_ptr<F2MessageService> messageService_;
    std::shared_ptr<F2ZQSignInTracker> zqTracker_;
    std::shared_ptr<F2SettingsServiceNotificationsTableFactory> tableFactory_;
    std::uint32_t badgeCountFunctions_ = 0;
    std::uint32_t badgeCountDuration_ = 0;
    std::set<std::string> selectedMSGFolders_;
    std::set<std::string> selectedMSGCategories_;
    Persons permittedMSGSenders_;
    Persons blockedMSGSenders_;
    std::set<std::string> selectedPChats_;
    Persons permittedZQSenders_;
    Persons blockedZQSenders_;
    Sound zqTransientMessageSound_;
    Sound zqPersistentMessageSound_;
    Sound zqChatRequestSound_;
    Sound zqLogoffWarningSound_;
    Sound msgMessageSound_;
    std::int32_t deliveryOptionMSG_ = F2ServiceNotificationsDeliveryOptionSenderName;
    std::uint32_t transientNotificationTypes_ = 0;
    std::int32_t deliveryOptionZQ_ = F2ServiceNotificationsDeliveryOptionSenderName;
    std::weak_ptr<F2MessageFolderList> messageFolderList_;
    std::shared_ptr<F2KeyValueStore> inAppBadgeStore_;
    std::function<void(F2ServiceNotificationsFeature)> soundDidChange_;
    std::recursive_mutex commitMutex_;  // held for a whole commit
};

struct F2SettingsServiceNotificationSettingsModel::Passkey {
private:
    Passkey() = default;
    friend class F2SettingsServiceNotificationSettingsModel;
};
