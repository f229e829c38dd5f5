/*
 * Keeps the notification settings in memory between the preference manager and the pages that edit
 * them. Creation loads the fields from preferences, with a default where one is missing, and then
 * registers for changes to keys under "notifications.". Edits change fields, and
 * saveChangesForAppTypes writes the fields of the chosen apps back, skipping texts that are
 * already stored. A change reported by the preference manager travels the other way: it is posted
 * to the main queue, where its key is read again and the matching field or rules are replaced. The
 * in-app badge numbers bypass all this and sit in a key-value store.
 */
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModel.h"

#include <cctype>
#include <sstream>

#include "platform/dispatch/Queue.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/notificationsettings/F2NotificationSettingsKeys.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSG/UIBackend/KXASharedMessageManager.h"
#include "src/mail/lists/F2MessageListsFactories.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModelObservers.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModelObserver.h"

namespace {

using Model = F2SettingsServiceNotificationSettingsModel;

// One maker serves the whole process. Being a local static, it is built on first use, so it can be
// set before this file's own statics would have been initialised.
Model::TableFactoryMaker& tableFactoryMaker() {
    static Model::TableFactoryMaker maker;
    return maker;
}

using namespace F2NotificationSettingsKeys;

// Also takes a masked bit: 2 & 2 is 2, which converts to true and gives "1".
std::string flagText(bool value) { return value ? "1" : "0"; }

// The leading part of a number or flag text: blanks, then an optional sign.
std::size_t skipBlanksAndSign(const std::string& text, bool* negative) {
    // Returns the index of the first character after the blanks and at most one sign. The flag is
    // written only when a sign is found, so the caller must set it to false first.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (negative) *negative = text[i] == '-';
        ++i;
    }
    return i;
}

}  // namespace

// Affects models started afterwards; a running model keeps the table factory it got in start.
void Model::setTableFactoryMaker(TableFactoryMaker maker) { tableFactoryMaker() = std::move(maker); }

std::shared_ptr<Model> Model::initWithTarvoPrefManager(const std::shared_ptr<KXATarvoPrefManager>& prefManager,
                                                       const std::shared_ptr<KXAMessageManager>& messageManager,
                                                       const std::shared_ptr<F2MessageService>& messageService,
                                                       std::shared_ptr<F2ZQSignInTracker> zqTracker,
                                                       const std::shared_ptr<F2UserContext>& userContext) {
    // Two steps are needed because start hands out shared_from_this and weak_from_this, which work
    // only once a shared_ptr owns the model. The constructor therefore just stores its arguments.
    auto model = std::make_shared<Model>(Passkey{}, prefManager, messageManager, messageService, std::move(zqTracker));
    model->start(userContext);
    return model;
}

Model::F2SettingsServiceNotificationSettingsModel(const Passkey&, const std::shared_ptr<KXATarvoPrefManager>& prefManager,
                                                  const std::shared_ptr<KXAMessageManager>& messageManager,
                                                  const std::shared_ptr<F2MessageService>& messageService,
                                                  std::shared_ptr<F2ZQSignInTracker> zqTracker)
    : observers_(std::make_shared<ObserverList>()),
      prefManager_(prefManager),
      messageManager_(messageManager),
      messageService_(messageService),
      zqTracker_(std::move(zqTracker)) {}

void Model::start(const std::shared_ptr<F2UserContext>& userContext) {
    // The user's own folder list, when the message service has one. At launch the service's
    // mailboxes open on a worker: the list is taken once they are open, not waited for here.
    if (const auto service = messageService()) {
        // The weak capture keeps a waiting callback from holding the model alive. The returned
        // list is ignored here because ownMessageFolderList also stores it in the model.
        service->whenOpened([weak = weak_from_this()] {
            if (const auto self = weak.lock()) self->ownMessageFolderList();
        });
    }
    // Loading comes first, so the table factory receives a model whose fields are already filled,
    // and the observer is added last, when there is a complete state for a change to apply to.
    importPrefsIntoModel();
    declareDeviceCapabilities();
    if (tableFactoryMaker()) tableFactory_ = tableFactoryMaker()(shared_from_this(), userContext);
    if (const auto prefs = prefManager()) prefs->addPreferenceObserver(shared_from_this(), "notifications.");
}

Model::~F2SettingsServiceNotificationSettingsModel() {
    // Removal goes by raw pointer, since shared_from_this throws once destruction has begun.
    if (const auto list = messageFolderList()) list->removeObserver(this);
    // The preference manager holds its observers weakly: a gone model is dropped at its next call.
}

void Model::setMessageFolderList(const std::shared_ptr<F2MessageFolderList>& list) {
    // Leaving the old list before joining the new one means that passing the same list again does
    // not register the model twice. Null just detaches.
    if (const auto old = messageFolderList()) old->removeObserver(this);
    messageFolderList_ = list;
    if (list) {
        // Needs the model to be owned by a shared_ptr already, so this cannot be called from the
        // constructor.
        list->addObserver(shared_from_this());
        seperateSelectedMSGFoldersAndCategoriesWithList(*list);
    }
}

// Returns the list already held, or finds the signed-in user's list through the message service
// and adopts it. When the service, the manager or the identity is missing the result is null and
// nothing is remembered, so a later call tries again.
std::shared_ptr<F2MessageFolderList> Model::ownMessageFolderList() {
    if (auto list = messageFolderList()) return list;
    const auto service = messageService();
    const auto manager = messageManager();
    if (!service || !manager || !manager->userIdentity()) return nullptr;
    const auto owner = static_cast<std::int32_t>(manager->userIdentity()->messageUser());
    // A folder list of another kind fails the cast and counts as no list.
    const auto account = std::dynamic_pointer_cast<F2MessageAccountFolderList>(service->folderListForOwner(owner));
    if (!account) return nullptr;
    setMessageFolderList(account->model());
    return account->model();
}

void Model::addObserver(const std::shared_ptr<F2SettingsServiceNotificationSettingsModelObserver>& observer) {
    observers_->add(observer);
}

void Model::removeObserver(const F2SettingsServiceNotificationSettingsModelObserver* observer) { observers_->remove(observer); }

void Model::setShowBadgeOnAppIcon(bool value) {
    const bool old = showBadgeOnAppIcon_;
    // The field is set before observers are told, so one that reads valueForKeyPath during the
    // call sees the new value. They are told even when old and new are equal, and nothing is saved
    // until a commit that includes the Core bit.
    showBadgeOnAppIcon_ = value;
    observable_.didChangeValueForKey("showBadgeOnAppIcon", platform::Value(old), platform::Value(value));
}

void Model::setZqTracker(std::shared_ptr<F2ZQSignInTracker> tracker) {
    if (tracker == zqTracker_) return;
    const bool hadOld = zqTracker_ != nullptr;
    zqTracker_ = std::move(tracker);
    // Observers get only whether a tracker is present, not the tracker itself: replacing one
    // tracker by another reports true to true.
    observable_.didChangeValueForKey("zqTracker", platform::Value(hadOld), platform::Value(zqTracker_ != nullptr));
}

// Answers for the same two paths that the setters announce, in the same form; another path gives
// an empty value.
platform::Value Model::valueForKeyPath(const std::string& keyPath) const {
    if (keyPath == "showBadgeOnAppIcon") return platform::Value(showBadgeOnAppIcon_);
    if (keyPath == "zqTracker") return platform::Value(zqTracker_ != nullptr);
    return {};
}

// --- Text values.

bool Model::flagFromText(const std::string& text) {
    // The first character after blanks, a sign and leading zeros decides: "true", "Y" and "-007"
    // are true, while "0", "no", "0.5" and an empty text are false.
    std::size_t i = skipBlanksAndSign(text, nullptr);
    while (i < text.size() && text[i] == '0') ++i;
    if (i >= text.size()) return false;
    const char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// Reads the leading digits and ignores what follows: " -12abc" gives -12, and a text without
// leading digits gives 0.
std::int64_t Model::numberFromText(const std::string& text) {
    bool negative = false;
    std::size_t i = skipBlanksAndSign(text, &negative);
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // The bound leaves room for one more digit, so the next step cannot exceed INT64_MAX. Past
        // it the remaining digits are dropped and the value so far is kept: twenty nines give
        // eighteen nines.
        if (value > (INT64_MAX - 9) / 10) break;  // saturates rather than overflowing
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

// Reads, writes and deletions here build the key with the same second member, true, so that they
// address the same entry.
std::optional<std::string> Model::prefValueForKey(const std::string& key) const {
    const auto prefs = prefManager();
    if (!prefs) return std::nullopt;
    return prefs->valueForPrefKey({key, true});
}

// An absent preference stays distinct from a stored "0", so the caller can choose its own default.
std::optional<bool> Model::flagForKey(const std::string& key) const {
    const auto text = prefValueForKey(key);
    if (!text) return std::nullopt;
    return flagFromText(*text);
}

std::optional<std::int64_t> Model::numberForKey(const std::string& key) const {
    const auto text = prefValueForKey(key);
    if (!text) return std::nullopt;
    return numberFromText(*text);
}

// No value means that the key should not exist, so a sound without a JSON text deletes its
// preference. Nothing is written when the stored text already matches, which keeps a commit of
// unchanged fields from causing new changes. Texts are compared, not meanings: a stored "Y" is
// replaced by "1".
void Model::saveValueForKey(const std::optional<std::string>& value, const std::string& key) {
    const auto prefs = prefManager();
    if (!prefs) return;
    const auto current = prefs->valueForPrefKey({key, true});
    if (!value && !current) return;
    if (!value) {
        prefs->deletePreferenceForKey({key, true});
        return;
    }
    if (!current || *current != *value) prefs->setValueForKey({key, true}, *value, true);
}

// --- Loading, committing, server changes.

void Model::importPrefsIntoModel() {
    // Assigned directly rather than through the setter, so loading sends no key-value
    // notification.
    showBadgeOnAppIcon_ = flagForKey(kF2NotificationSettingsShowBadgeCountOnIconKey).value_or(false);
    badgeCountFunctions_ = static_cast<std::uint32_t>(numberForKey(kBadgeFunctionsKey).value_or(0));
    badgeCountDuration_ = static_cast<std::uint32_t>(numberForKey(kBadgeDurationKey).value_or(0));
    enableMSGNotifications_ = flagForKey(kMSGEnabledKey).value_or(false);
    // A missing delivery option means 1, sender name only, unlike the badge numbers, which fall
    // back to 0.
    deliveryOptionMSG_ = static_cast<std::int32_t>(numberForKey(kMSGDeliveryKey).value_or(1));
    enableZQNotifications_ = flagForKey(kZQEnabledKey).value_or(false);
    deliveryOptionZQ_ = static_cast<std::int32_t>(numberForKey(kZQDeliveryKey).value_or(1));
    enablePChatNotifications_ = flagForKey(kZQPersistentKey).value_or(false);
    // Both transient switches are read as numbers, not flags: "2" switches the bit on, but "Y" has
    // no digits, reads as 0 and switches it off. The "1" and "0" written by a commit read the same
    // either way.
    setTransientBit(F2ServiceNotificationsTransientTypeNewChatRequests, numberForKey(kZQChatRequestsKey).value_or(0) != 0);
    setTransientBit(F2ServiceNotificationsTransientTypeNewMessages, numberForKey(kZQTransientKey).value_or(0) != 0);
    enableZQLogoffWarning_ = flagForKey(kZQSignoffKey).value_or(false);
    importFiltersForMSG();
    importFiltersForZQType(F2ServiceNotificationsFeatureZQNewTransientMessage);
    importFiltersForZQType(F2ServiceNotificationsFeatureZQNewPersistentMessage);
    importSounds();
}

void Model::declareDeviceCapabilities() {
    const auto prefs = prefManager();
    if (!prefs) return;
    for (const char* app : {"msg", "zq"}) {
        const std::string key = std::string("notifications.") + app + ".commandSupport";
        // Only an absent key is filled in; a stored value, even "0", is left alone.
        if (!prefs->valueForPrefKey({key, true})) prefs->setValueForKey({key, true}, "1", true);
    }
}

// The argument is a mask, so 2 | 4 = 6 commits both the MSG and the ZQ group, and None (1) commits
// nothing. All fields of a chosen group go through saveValueForKey, which writes only those whose
// text differs.
void Model::saveChangesForAppTypes(std::uint32_t appTypes) {
    // Held for the whole commit, so two commits do not mix their keys. Preference changes are
    // posted to the main queue instead of being applied inside the callback, so an echo does not
    // run within the commit that caused it.
    std::lock_guard lock(commitMutex_);
    if (appTypes & F2ServiceNotificationsAppTypeCore) {
        saveValueForKey(flagText(showBadgeOnAppIcon_), kF2NotificationSettingsShowBadgeCountOnIconKey);
        saveValueForKey(std::to_string(badgeCountFunctions_), kBadgeFunctionsKey);
        saveValueForKey(std::to_string(badgeCountDuration_), kBadgeDurationKey);
    }
    if (appTypes & F2ServiceNotificationsAppTypeMSG) {
        saveValueForKey(flagText(enableMSGNotifications_), kMSGEnabledKey);
        saveValueForKey(std::to_string(deliveryOptionMSG_), kMSGDeliveryKey);
        saveValueForKey(JSONFromSound(msgMessageSound_), kMSGSoundKey);
        saveMSGFilters();
    }
    if (appTypes & F2ServiceNotificationsAppTypeZQ) {
        saveValueForKey(flagText(enableZQNotifications_), kZQEnabledKey);
        saveValueForKey(std::to_string(deliveryOptionZQ_), kZQDeliveryKey);
        // The mask result is 0 or the bit's own value; flagText turns it into "0" or "1", which is
        // what the import expects.
        saveValueForKey(flagText(transientNotificationTypes_ & F2ServiceNotificationsTransientTypeNewChatRequests), kZQChatRequestsKey);
        saveValueForKey(flagText(transientNotificationTypes_ & F2ServiceNotificationsTransientTypeNewMessages), kZQTransientKey);
        saveValueForKey(flagText(enablePChatNotifications_), kZQPersistentKey);
        saveValueForKey(flagText(enableZQLogoffWarning_), kZQSignoffKey);
        saveValueForKey(JSONFromSound(zqLogoffWarningSound_), kZQSignoffSoundKey);
        saveValueForKey(JSONFromSound(zqChatRequestSound_), kZQChatRequestsSoundKey);
        saveValueForKey(JSONFromSound(zqTransientMessageSound_), kZQTransientSoundKey);
        saveValueForKey(JSONFromSound(zqPersistentMessageSound_), kZQPersistentSoundKey);
        saveZQFilters();
    }
}

void Model::tarvoPrefPreferenceUpdated(const std::shared_ptr<const TarvoPref::TarvoPrefPreference>& preference) {
    if (!preference) return;
    // Pages read and edit the same fields on the main thread: the change is applied there, in
    // order, and the key is read again when it runs.
    std::weak_ptr<Model> weak = weak_from_this();
    // The name is copied so that the queued block does not depend on the preference object. If the
    // model is gone when the block runs, the change is dropped.
    const std::string name = preference->prefKey().name;
    platform::dispatch::Queue::main()->async([weak, name] {
        if (const auto self = weak.lock()) self->applyServerChange(name);
    });
}

// Must run on the main queue, where pages edit the same fields. A deleted preference falls back to
// the defaults used by importPrefsIntoModel, so both places must change together. Fields are set
// without committing, so a server change is not written back.
void Model::applyServerChange(const std::string& name) {
    // Core.
    if (name == kF2NotificationSettingsShowBadgeCountOnIconKey) {
        // No key-value notification: the badge controller reads the preference itself.
        showBadgeOnAppIcon_ = flagForKey(name).value_or(false);
    } else if (name == kBadgeFunctionsKey) {
        badgeCountFunctions_ = static_cast<std::uint32_t>(numberForKey(name).value_or(0));
    } else if (name == kBadgeDurationKey) {
        badgeCountDuration_ = static_cast<std::uint32_t>(numberForKey(name).value_or(0));
    // MSG.
    } else if (name == kMSGEnabledKey) {
        enableMSGNotifications_ = flagForKey(name).value_or(false);
    } else if (name == kMSGRulesKey) {
        // The echo of the model's own rules changes nothing (the people stay the objects pages hold).
        if (prefValueForKey(name) == msgFiltersText()) return;
        importFiltersForMSG();
    } else if (name == kMSGDeliveryKey) {
        deliveryOptionMSG_ = static_cast<std::int32_t>(numberForKey(name).value_or(1));
    } else if (name == kMSGSoundKey) {
        // Two absent values compare equal too, so a deleted key changes nothing when the model's
        // sound has no JSON text.
        if (prefValueForKey(name) == JSONFromSound(msgMessageSound_)) return;  // what the model holds already
        msgMessageSound_ = soundFromJSON(prefValueForKey(name));
        // This keeps the sound keys uniform, but tellSoundChanged does not pass the MSG feature on
        // to the chat's listener.
        tellSoundChanged(F2ServiceNotificationsFeatureMSGNewMessage);
    // Chat.
    } else if (name == kZQEnabledKey) {
        enableZQNotifications_ = flagForKey(name).value_or(false);
    } else if (name == kZQRulesKey) {
        if (prefValueForKey(name) == zqSenderFiltersText()) return;
        // The feature selects the rules to load: the transient message stands for the sender
        // rules, the persistent message for the room rules below.
        importFiltersForZQType(F2ServiceNotificationsFeatureZQNewTransientMessage);
    } else if (name == kZQChatRequestsKey) {
        setTransientBit(F2ServiceNotificationsTransientTypeNewChatRequests, numberForKey(name).value_or(0) != 0);
    } else if (name == kZQTransientKey) {
        setTransientBit(F2ServiceNotificationsTransientTypeNewMessages, numberForKey(name).value_or(0) != 0);
    } else if (name == kZQPersistentKey) {
        enablePChatNotifications_ = flagForKey(name).value_or(false);
    } else if (name == kZQRoomRulesKey) {
        if (prefValueForKey(name) == zqRoomFiltersText()) return;
        importFiltersForZQType(F2ServiceNotificationsFeatureZQNewPersistentMessage);
    } else if (name == kZQDeliveryKey) {
        deliveryOptionZQ_ = static_cast<std::int32_t>(numberForKey(name).value_or(1));
    } else if (name == kZQSignoffKey) {
        enableZQLogoffWarning_ = flagForKey(name).value_or(false);
    } else {
        // The four chat sounds share one path: the feature whose sound key matches the name gives
        // both the field to replace and the number to report.
        for (const std::uint32_t feature : {F2ServiceNotificationsFeatureZQNewChatRequest, F2ServiceNotificationsFeatureZQNewTransientMessage,
                                            F2ServiceNotificationsFeatureZQNewPersistentMessage, F2ServiceNotificationsFeatureZQSignOffWarning}) {
            if (name != soundKeyForFeature(feature)) continue;
            // The text of the model's own sound (the echo of its write) changes nothing: a theme
            // sound kept without a loudness stays what it is.
            if (prefValueForKey(name) == JSONFromSound(*soundFieldForFeature(feature))) return;
            *soundFieldForFeature(feature) = soundFromJSON(prefValueForKey(name));
            // Told after the field is replaced, so a listener that calls soundFileNameForFeature
            // at once gets the new file.
            tellSoundChanged(feature);
        }
        // Anything else ("commandSupport", the compliance keys) is not the model's.
    }
}

// --- Switches and delivery options.

std::uint32_t Model::appTypeForFeature(std::uint32_t feature) {
    if (feature == F2ServiceNotificationsFeatureMSGNewMessage) return F2ServiceNotificationsAppTypeMSG;
    // Relies on the numbering: MSG is 0 and the chat events are 1 to 4, so 3 gives ZQ and 7 gives
    // None. A new event numbered above 4 needs its own case here, or setEnabledForFeature would
    // save nothing for it.
    if (feature <= F2ServiceNotificationsFeatureZQSignOffWarning) return F2ServiceNotificationsAppTypeZQ;
    return F2ServiceNotificationsAppTypeNone;
}

// Expects a single app type, not a mask: 6 (MSG and ZQ) gives none. The chat events come in a
// fixed order that differs from their numbers, so a position in the list is not a feature number.
std::optional<std::vector<std::uint32_t>> Model::featuresForAppType(std::uint32_t appType) {
    if (appType == F2ServiceNotificationsAppTypeMSG) return std::vector<std::uint32_t>{F2ServiceNotificationsFeatureMSGNewMessage};
    if (appType == F2ServiceNotificationsAppTypeZQ)
        return std::vector<std::uint32_t>{F2ServiceNotificationsFeatureZQSignOffWarning, F2ServiceNotificationsFeatureZQNewChatRequest,
                                          F2ServiceNotificationsFeatureZQNewPersistentMessage,
                                          F2ServiceNotificationsFeatureZQNewTransientMessage};
    return std::nullopt;
}

// Two events share the text "New Message", so the text alone cannot identify a feature.
std::optional<std::string> Model::userDescriptionForFeature(std::uint32_t feature) {
    switch (feature) {
        case F2ServiceNotificationsFeatureMSGNewMessage: return "New Message";
        case F2ServiceNotificationsFeatureZQNewChatRequest: return "New Chat Request";
        case F2ServiceNotificationsFeatureZQNewTransientMessage: return "New Message";
        case F2ServiceNotificationsFeatureZQNewPersistentMessage: return "New PChat Message";
        case F2ServiceNotificationsFeatureZQSignOffWarning: return "ZQ Sign Out Warning";
        default: return std::nullopt;
    }
}

// Unlike featuresForAppType this accepts a mask: 6 gives "MSG & ZQ", 10 (MSG and Core) gives
// "MSG", and Core alone gives none.
std::optional<std::string> Model::userDescriptionForApp(std::uint32_t appTypes) {
    const bool msg = appTypes & F2ServiceNotificationsAppTypeMSG;
    const bool zq = appTypes & F2ServiceNotificationsAppTypeZQ;
    if (msg && zq) return std::string("MSG & ZQ");
    if (msg) return std::string("MSG");
    if (zq) return std::string("ZQ");
    return std::nullopt;
}

// Compares the whole number, so a combined mask such as 6 falls through to false; ask for one app
// at a time.
bool Model::enabledForApp(std::uint32_t appType) const {
    switch (appType) {
        case F2ServiceNotificationsAppTypeMSG: return enableMSGNotifications_;
        case F2ServiceNotificationsAppTypeZQ: return enableZQNotifications_;
        case F2ServiceNotificationsAppTypeCore: return true;
        default: return false;
    }
}

// Covers the event's own switch only. A chat event can be enabled here while enabledForApp is
// false for ZQ, so a caller that wants the combined state has to ask both.
bool Model::enabledForFeature(std::uint32_t feature) const {
    switch (feature) {
        // The MSG event has no switch of its own; the app switch decides.
        case F2ServiceNotificationsFeatureMSGNewMessage: return true;
        case F2ServiceNotificationsFeatureZQNewChatRequest:
            return (transientNotificationTypes_ & F2ServiceNotificationsTransientTypeNewChatRequests) != 0;
        case F2ServiceNotificationsFeatureZQNewTransientMessage:
            return (transientNotificationTypes_ & F2ServiceNotificationsTransientTypeNewMessages) != 0;
        case F2ServiceNotificationsFeatureZQNewPersistentMessage: return enablePChatNotifications_;
        case F2ServiceNotificationsFeatureZQSignOffWarning: return enableZQLogoffWarning_;
        default: return false;
    }
}

void Model::setEnabledForFeature(bool enabled, std::uint32_t feature) {
    switch (feature) {
        case F2ServiceNotificationsFeatureZQNewChatRequest:
            setTransientBit(F2ServiceNotificationsTransientTypeNewChatRequests, enabled);
            break;
        case F2ServiceNotificationsFeatureZQNewTransientMessage:
            setTransientBit(F2ServiceNotificationsTransientTypeNewMessages, enabled);
            break;
        case F2ServiceNotificationsFeatureZQNewPersistentMessage: setEnablePChatNotifications(enabled); break;
        case F2ServiceNotificationsFeatureZQSignOffWarning: setEnableZQLogoffWarning(enabled); break;
        default: break;
    }
    // Commits the whole app group, so other edits of that app not yet saved are written as well.
    // The MSG event changes no field above but still commits its group; an unknown feature maps to
    // None and writes nothing.
    saveChangesForAppTypes(appTypeForFeature(feature));
}

std::int32_t Model::deliveryOptionForApp(std::uint32_t appType) const {
    if (appType == F2ServiceNotificationsAppTypeZQ) return deliveryOptionZQ_;
    if (appType == F2ServiceNotificationsAppTypeMSG) return deliveryOptionMSG_;
    return F2ServiceNotificationsDeliveryOptionSenderName;
}

void Model::setDeliveryOptionForApp(std::int32_t option, std::uint32_t appType) {
    // A refused option leaves both field and preference untouched, without telling the caller. A
    // combined mask is refused here as well, so the exact comparisons below see one app.
    if (!userAbleToChangeDeliveryOptionForApp(appType, option)) return;
    if (appType == F2ServiceNotificationsAppTypeZQ) deliveryOptionZQ_ = option;
    if (appType == F2ServiceNotificationsAppTypeMSG) deliveryOptionMSG_ = option;
    saveChangesForAppTypes(appType);
}

bool Model::userAbleToChangeDeliveryOptionForApp(std::uint32_t appType, std::int32_t option,
                                                 bool ignoreDeliveryOptionDisplayCheck) const {
    // Options rise with the amount shown, and the server level is the ceiling: level 1 allows 0
    // and 1 but refuses 2. The first check refuses everything when the server has switched the
    // options off, unless the caller asks to ignore it.
    if (!ignoreDeliveryOptionDisplayCheck && !serverDeliveryOptionsEnabled()) return false;
    if (appType == F2ServiceNotificationsAppTypeZQ) return serverZQDeliveryOptionMaxLevel() >= option;
    if (appType == F2ServiceNotificationsAppTypeMSG) return serverMSGDeliveryOptionMaxLevel() >= option;
    return false;
}

bool Model::shouldShowAlertStyleItemsForApps(std::uint32_t appTypes) const {
    // A forced banner wins whatever the mask holds, even an empty one.
    if (serverCoreForceAlertStyleBanner()) return true;
    bool result = false;
    if (appTypes & F2ServiceNotificationsAppTypeMSG)
        result = result || userAbleToChangeDeliveryOptionForApp(F2ServiceNotificationsAppTypeMSG, 1, true);
    if (appTypes & F2ServiceNotificationsAppTypeZQ)
        result = result || userAbleToChangeDeliveryOptionForApp(F2ServiceNotificationsAppTypeZQ, 1, true);
    return result;
}

// --- The chat's sound settings.

std::string Model::soundFileNameForFeature(F2ServiceNotificationsFeature feature) const {
    // The cast holds because the chat's enumeration uses the same numbers 1 to 4.
    const auto sound = soundForFeature(static_cast<std::uint32_t>(feature));
    // A catalogue sound set to priority none reports itself as silent, so it gives an empty name,
    // like a missing sound or one whose map lacks the selected variant.
    if (!sound || sound->type() != F2ServiceNotificationsSoundTypeKestrolan) return {};
    return sound->fileName().value_or("");
}

void Model::setSoundDidChange(std::function<void(F2ServiceNotificationsFeature)> observer) {
    // There is one listener: a new one replaces the old, and an empty function switches the calls
    // off.
    soundDidChange_ = std::move(observer);
}

void Model::tellSoundChanged(std::uint32_t feature) {
    // The listener takes the chat's enumeration, which has no number for the MSG event.
    if (soundDidChange_ && feature != F2ServiceNotificationsFeatureMSGNewMessage)
        soundDidChange_(static_cast<F2ServiceNotificationsFeature>(feature));
}

// --- Debug description.

std::string Model::description() const {
    auto yes = [](bool b) { return b ? "YES" : "NO"; };
    std::ostringstream out;
    out << "<F2SettingsServiceNotificationSettingsModel: " << static_cast<const void*>(this) << ">\n";
    out << "PrefManager: " << static_cast<const void*>(prefManager().get()) << "\n";
    out << "MSGManager: " << static_cast<const void*>(messageManager().get()) << "\n";
    out << "MSGService: " << static_cast<const void*>(messageService().get()) << "\n";
    out << "ZQTracker: " << static_cast<const void*>(zqTracker_.get()) << "\n\n";
    out << "General notification settings:\n";
    out << "\tShowBadgeOnAppIcon: " << yes(showBadgeOnAppIcon_) << "\n";
    static const char* const functions[] = {"MSG Only", "ZQ Only", "Both MSG and ZQ"};
    // Imported numbers are not limited to the known ones, so the index is checked first; a value
    // of 3 or more leaves the line out.
    if (badgeCountFunctions_ < 3) out << "\tBadgeCountFunction: " << functions[badgeCountFunctions_] << "\n";
    static const char* const durations[] = {"Since last visit", "All new activity"};
    if (badgeCountDuration_ < 2) out << "\tBadgeCountDuration: " << durations[badgeCountDuration_] << "\n";
    auto persons = [&out](const char* title, const Persons& list) {
        out << title;
        for (const auto& p : list) {
            if (p) out << "\t\t" << static_cast<std::int32_t>(p->uuid()) << " - " << p->name() << " - " << p->email() << "\n";
        }
    };
    auto ids = [&out](const char* title, const std::set<std::string>& set) {
        out << title;
        for (const auto& id : set) out << "\t\t" << id << "\n";
    };
    static const char* const options[] = {"Anonymously", "Sender name only", "Both sender name and preview text"};
    // Here an unknown number prints an empty text, and the line itself stays.
    auto option = [](std::int32_t o) { return o >= 0 && o < 3 ? options[o] : ""; };
    out << "MSG notification settings:\n";
    out << "\tMsgNotificationsEnabled: " << yes(enableMSGNotifications_) << "\n";
    ids("\tSelectedMsgFoldersForNotification:\n", selectedMSGFolders_);
    ids("\tSelectedMsgCategoriesForNotification:\n", selectedMSGCategories_);
    persons("\tPermittedMsgSenders:\n", permittedMSGSenders_);
    persons("\tBlockedMsgSenders:\n", blockedMSGSenders_);
    out << "\tEnabledMsgReplyNotifications: " << yes(enableReplyNotifications_) << "\n";
    out << "\tMSGNotificationPrivacy: " << option(deliveryOptionMSG_) << "\n";
    out << "\tMsgNewMsgSound: " << JSONFromSound(msgMessageSound_).value_or("(null)") << "\n";
    out << "ZQ notification settings:\n";
    out << "\tZqNotificationsEnabled: " << yes(enableZQNotifications_) << "\n";
    out << "\tZqTransientNotificationTypes:\n";
    if (transientNotificationTypes_ & F2ServiceNotificationsTransientTypeNewMessages) out << "\t\tNew Messages\n";
    if (transientNotificationTypes_ & F2ServiceNotificationsTransientTypeNewChatRequests) out << "\t\tNew Chat Requests\n";
    out << "\tZqChatRequestsSound: " << JSONFromSound(zqChatRequestSound_).value_or("(null)") << "\n";
    out << "\tZqTransientMessagesSound: " << JSONFromSound(zqTransientMessageSound_).value_or("(null)") << "\n";
    out << "\tZqPersistentMessagesSound: " << JSONFromSound(zqPersistentMessageSound_).value_or("(null)") << "\n";
    out << "\tZqEnablePchatNotifications: " << yes(enablePChatNotifications_) << "\n";
    ids("\tSelectedPchatsForNotification:\n", selectedPChats_);
    persons("\tPermittedZqSenders:\n", permittedZQSenders_);
    persons("\tBlockedZqSenders:\n", blockedZQSenders_);
    out << "\tZQNotificationPrivacy: " << option(deliveryOptionZQ_) << "\n";
    out << "\tZqLogoffWarningEnabled: " << yes(enableZQLogoffWarning_) << "\n";
    out << "\tZQLogoffWarningSound: " << JSONFromSound(zqLogoffWarningSound_).value_or("(null)") << "\n";
    return out.str();
}

// --- In-app badges.

namespace {

// Describes one number kept in the local key-value store rather than in the preferences: its key,
// the context it is stored under, and the value used when none is stored.
struct InAppBadgeKey {
    const char* key;
    const char* context;
    std::int32_t defaultValue;
};

constexpr InAppBadgeKey kInAppBadgeKeys[] = {
    {"inAppBadgeDurationMSG", "MSGLocalUserPrefsContext", 0},
    {"inAppBadgeNumberOfRecentItemsMSG", "MSGLocalUserPrefsContext", 5},
    {"inAppBadgeDurationZQ", "ZQLocalUserPrefsContext", 0},
    {"inAppBadgeNumberOfRecentItemsZQ", "ZQLocalUserPrefsContext", 5},
};

// The pointer leads into a constant table, so it stays valid and needs no release. Null marks a
// key that is not an in-app badge key, and both accessors below use that to turn it away.
const InAppBadgeKey* inAppBadgeKey(const std::string& key) {
    for (const auto& k : kInAppBadgeKeys) {
        if (key == k.key) return &k;
    }
    return nullptr;
}

}  // namespace

std::uint32_t Model::valueForKey(const std::string& key) const {
    const auto* k = inAppBadgeKey(key);
    if (!k) return 0;
    // Without a store the defaults still apply, so the item counts read as 5 and the durations as
    // 0.
    if (!inAppBadgeStore_) return static_cast<std::uint32_t>(k->defaultValue);
    const auto value = inAppBadgeStore_->integerForKey(k->key, k->context, k->defaultValue);
    // Negative stored numbers become 0; converted directly, -1 would turn into 4294967295.
    return value < 0 ? 0u : static_cast<std::uint32_t>(value);
}

void Model::setValueForKey(std::uint32_t value, const std::string& key) {
    const auto* k = inAppBadgeKey(key);
    // An unknown key or a missing store drops the value silently, and the next read gives the
    // default again, or 0 for the unknown key.
    if (!k || !inAppBadgeStore_) return;
    inAppBadgeStore_->setInteger(static_cast<std::int32_t>(value), k->key, k->context);
}
