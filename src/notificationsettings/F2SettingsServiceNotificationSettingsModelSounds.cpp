// The sounds of the notification settings model: the bundle's catalogue, the sound JSON and the
// chat sounds kept on one theme.
#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include "platform/app/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/notificationsettings/F2NotificationSettingsKeys.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModel.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModelObservers.h"
#include "src/notificationsettings/F2SoundCatalogue.h"

namespace {

using Model = F2SettingsServiceNotificationSettingsModel;

// A bit to test in the mask of enabled types, not a value to compare with: a mask of 7 contains
// it, a mask of 5 does not.
constexpr unsigned kRemoteNotificationTypeSound = 2;

using namespace F2NotificationSettingsKeys;

}  // namespace

std::int32_t Model::priorityForName(const std::string& name) { return F2SoundCatalogue::priorityForName(name); }

// The map is const but its entries are pointers to sounds that can still change:
// findSoundWithFileName() sets the selected priority on the entry itself. Copy an entry before
// storing it as a user's choice.
const std::map<std::string, std::vector<Model::Sound>>& Model::sharedSoundConfig() {
    // Made once, also under concurrent first use.
    static const std::map<std::string, std::vector<Sound>> catalogue = [] {
        const auto path = platform::Bundle::main().pathForResource("F2SettingsServiceNotificationsSoundsConfig", "plist");
        // A missing or unreadable resource gives an empty catalogue, and since the static is set
        // once, that result stays for the life of the process.
        if (!path) return std::map<std::string, std::vector<Sound>>{};
        return F2SoundCatalogue::catalogueFromPropertyList(platform::PropertyList::tryReadFile(*path).value_or(platform::Value()));
    }();
    return catalogue;
}

// These strings must match the keys under "Features" in the property list; a key that differs
// makes soundsAvailableForFeature() return nothing for that event.
std::optional<std::string> Model::soundCatalogKeyForFeature(std::uint32_t feature) {
    switch (feature) {
        case F2ServiceNotificationsFeatureMSGNewMessage: return "MSGNewMSG";
        case F2ServiceNotificationsFeatureZQNewChatRequest: return "ZQNewChatRequest";
        case F2ServiceNotificationsFeatureZQNewTransientMessage: return "ZQNewTransientMessage";
        case F2ServiceNotificationsFeatureZQNewPersistentMessage: return "ZQNewPersistentMessage";
        case F2ServiceNotificationsFeatureZQSignOffWarning: return "ZQSignOff";
        default: return std::nullopt;
    }
}

// The answer is empty for an unknown id or an event absent from the catalogue, while an event
// listed without usable entries gives an empty list. The vector is a copy, but its pointers still
// lead to the shared entries.
std::optional<std::vector<Model::Sound>> Model::soundsAvailableForFeature(std::uint32_t feature) {
    const auto key = soundCatalogKeyForFeature(feature);
    if (!key) return std::nullopt;
    const auto& catalogue = sharedSoundConfig();
    const auto it = catalogue.find(*key);
    if (it == catalogue.end()) return std::nullopt;
    return it->second;
}

// Joins the priorities of an event's sounds as bits. The start value None is 1, so sounds
// reporting 2 and 8 give 1 | 2 | 8 = 11, and an event without sounds gives 1.
std::int32_t Model::supportedPrioritiesForFeature(std::uint32_t feature) {
    std::int32_t result = F2ServiceNotificationsSoundPriorityNone;
    // value_or() returns the vector by value, so the loop keeps it alive. Dereferencing the
    // temporary optional here instead would leave the loop reading a destroyed vector.
    for (const auto& sound : soundsAvailableForFeature(feature).value_or(std::vector<Sound>{})) result |= sound->supportedPriorities();
    return result;
}

// Takes a single priority, not a joined mask: 8 gives "High", but 10 (High and Normal) matches no
// case and gives nothing.
std::optional<std::string> Model::userDescriptionForPriority(std::int32_t priority) {
    switch (priority) {
        case F2ServiceNotificationsSoundPriorityNone: return "None";
        case F2ServiceNotificationsSoundPriorityNormal: return "Normal";
        case F2ServiceNotificationsSoundPriorityMedium: return "Medium";
        case F2ServiceNotificationsSoundPriorityHigh: return "High";
        default: return std::nullopt;
    }
}

Model::Sound Model::findSoundWithFileName(const std::string& fileName) {
    return F2SoundCatalogue::findSoundWithFileName(sharedSoundConfig(), fileName);
}

// Null means no stored choice or one that cannot be used: absent text, text that fails to parse, a
// "file" that is not a string, or a file the catalogue does not hold. Other valid JSON without a
// "file" means the silent sound, so "{}" is silence and not an error.
Model::Sound Model::soundFromJSON(const std::optional<std::string>& json) {
    if (!json) return nullptr;
    Json::CharReaderBuilder builder;
    // Strict mode accepts only an object or an array at the root, so a bare number or string fails
    // in the parser and gives null.
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(json->data(), json->data() + json->size(), &root, &errors)) {
        KXLOG_ERROR(KXConsoleCategory::FRAMEWORK, "Error decoding sound schema: %s", errors.c_str());
        return nullptr;
    }
    // An array gets this far. It must be answered here, because the member look-ups below need an
    // object.
    if (!root.isObject()) return F2ServiceNotificationsSound::sharedSilentSound();
    if (root["default"].isBool() && root["default"].asBool()) return F2ServiceNotificationsSound::sharedSilentSound();
    if (root.isMember("file")) {
        if (!root["file"].isString()) return nullptr;
        const auto found = findSoundWithFileName(root["file"].asString());
        // The look-up returns the shared catalogue entry with its priority just changed. The copy
        // keeps that priority for this event when a later look-up selects another one on the same
        // entry.
        return found ? found->copy() : nullptr;
    }
    return F2ServiceNotificationsSound::sharedSilentSound();
}

// The counterpart of soundFromJSON(): a sound with the file "a.wav" becomes {"file":"a.wav"}, and
// a silent one becomes {}, which reads back as silent. The priority is not written, since the file
// name is enough to find it again. Null gives no text at all, so "no choice" and "silent" stay
// distinct.
std::optional<std::string> Model::JSONFromSound(const Sound& sound) {
    if (!sound) return std::nullopt;
    Json::Value root(Json::objectValue);
    if (sound->type() == F2ServiceNotificationsSoundTypeKestrolan) {
        if (const auto file = sound->fileName()) root["file"] = *file;
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    return Json::writeString(writer, root);
}

// Fills the fields directly and not through setSoundForFeature(), so loading sends no theme
// notices and does not save the values it has just read. The field pointer is used unchecked: each
// id from 0 up to the sign-off warning needs a case in soundFieldForFeature().
void Model::importSounds() {
    for (std::uint32_t feature = 0; feature <= F2ServiceNotificationsFeatureZQSignOffWarning; ++feature)
        *soundFieldForFeature(feature) = soundFromJSON(prefValueForKey(soundKeyForFeature(feature)));
    for (std::uint32_t feature = 0; feature <= F2ServiceNotificationsFeatureZQSignOffWarning; ++feature) {
        Sound& sound = *soundFieldForFeature(feature);
        // Silence stored for an event the service has switched off is dropped, and the stored
        // value is cleared with it; otherwise the next import would bring it back. Other sounds of
        // such an event are kept.
        if (sound && sound->type() == F2ServiceNotificationsSoundTypeSilent && !serverFeatureEnabled(feature)) {
            sound.reset();
            saveValueForKey(std::nullopt, soundKeyForFeature(feature));
        }
    }
}

// Gives access to the field itself, for writing. Its cases must stay in step with
// soundForFeature(), or a sound would be stored in one place and read from another.
Model::Sound* Model::soundFieldForFeature(std::uint32_t feature) {
    switch (feature) {
        case F2ServiceNotificationsFeatureMSGNewMessage: return &msgMessageSound_;
        case F2ServiceNotificationsFeatureZQNewChatRequest: return &zqChatRequestSound_;
        case F2ServiceNotificationsFeatureZQNewTransientMessage: return &zqTransientMessageSound_;
        case F2ServiceNotificationsFeatureZQNewPersistentMessage: return &zqPersistentMessageSound_;
        case F2ServiceNotificationsFeatureZQSignOffWarning: return &zqLogoffWarningSound_;
        default: return nullptr;
    }
}

Model::Sound Model::soundForFeature(std::uint32_t feature) const {
    switch (feature) {
        case F2ServiceNotificationsFeatureMSGNewMessage: return msgMessageSound_;
        case F2ServiceNotificationsFeatureZQNewChatRequest: return zqChatRequestSound_;
        case F2ServiceNotificationsFeatureZQNewTransientMessage: return zqTransientMessageSound_;
        case F2ServiceNotificationsFeatureZQNewPersistentMessage: return zqPersistentMessageSound_;
        case F2ServiceNotificationsFeatureZQSignOffWarning: return zqLogoffWarningSound_;
        default: return nullptr;
    }
}

bool Model::featureContainsThemeTags(std::uint32_t feature) {
    for (const auto& sound : soundsAvailableForFeature(feature).value_or(std::vector<Sound>{})) {
        if (sound->themeTag() != 0) return true;
    }
    return false;
}

// Finds the theme shared by an app's events. Only events that are enabled by both user and service
// and have an audible, tagged sound count. Tags 3, 3 and a silent event give 3; tags 3 and 4 give
// "not found"; a single event with tag 3 also gives "not found", as one sound is not in step with
// anything.
std::int32_t Model::commonThemeTagForApp(std::uint32_t appType) const {
    std::int32_t candidate = F2ServiceNotificationsThemeTagNotFound;
    int counted = 0;
    for (const auto feature : featuresForAppType(appType).value_or(std::vector<std::uint32_t>{})) {
        const auto sound = soundForFeature(feature);
        if (!enabledForFeature(feature) || !serverFeatureEnabled(feature) || !sound ||
            sound->type() == F2ServiceNotificationsSoundTypeSilent || sound->themeTag() == 0)
            continue;
        if (counted++ == 0) {
            candidate = sound->themeTag();
        } else if (sound->themeTag() != candidate) {
            return F2ServiceNotificationsThemeTagNotFound;
        }
    }
    return counted >= 2 ? candidate : F2ServiceNotificationsThemeTagNotFound;
}

// Stores a sound and tells observers when the app's events leave or share a common theme. The
// break notice goes out before the field changes, so an observer still sees the old sound; the
// create notice goes out after it.
void Model::setSoundForFeature(Sound sound, std::uint32_t feature, bool autoSave) {
    const std::uint32_t app = appTypeForFeature(feature);
    const bool themed = featureContainsThemeTags(feature);
    bool broke = false;
    // Read now because the sound is moved into the field below, and the create notice still needs
    // the tag.
    const std::int32_t tag = sound ? sound->themeTag() : 0;
    if (themed && sound && sound->type() != F2ServiceNotificationsSoundTypeSilent) {
        const auto common = commonThemeTagForApp(app);
        if (common != F2ServiceNotificationsThemeTagNotFound && common != tag) {
            observers_->forEach([&](F2SettingsServiceNotificationSettingsModelObserver& o) {
                o.notificationsModelWillBreakSoundThemeSyncForApp(*this, app, tag);
            });
            // Holds back the create notice below. It matters when the event being set is disabled:
            // it does not count, so the others still share their old theme after the change.
            broke = true;
        }
    }
    if (Sound* field = soundFieldForFeature(feature)) {
        *field = std::move(sound);
        tellSoundChanged(feature);
    }
    if (themed && !broke && commonThemeTagForApp(app) != F2ServiceNotificationsThemeTagNotFound) {
        observers_->forEach([&](F2SettingsServiceNotificationSettingsModelObserver& o) {
            o.notificationsModelWillCreateSoundThemeSyncForApp(*this, app, tag);
        });
    }
    if (autoSave) saveChangesForAppTypes(app);
}

// Moves each of an app's events to its first catalogue sound with this tag; an event without one
// keeps its sound. With three counted events going from 2, 2, 2 to theme 3, the first change sends
// the break notice, the second none, and the third, reaching 3, 3, 3, the create notice.
void Model::setSoundTheme(std::int32_t themeTag, std::uint32_t appType) {
    // Tag 0 marks a sound without a theme, so letting it through would assign the first untagged
    // sound to each event.
    if (themeTag <= 0) return;
    for (const auto feature : featuresForAppType(appType).value_or(std::vector<std::uint32_t>{})) {
        for (const auto& entry : soundsAvailableForFeature(feature).value_or(std::vector<Sound>{})) {
            if (entry->themeTag() != themeTag) continue;
            // The catalogue entry is shared: the event keeps a copy with its own loudness, so a
            // later look-up never changes what another event stored.
            auto sound = entry->copy();
            const auto current = soundForFeature(feature);
            sound->setSelectedPriority(current ? current->selectedPriority() : 0);
            // Saving is put off until the loop is done, so the whole theme is saved once and not
            // event by event.
            setSoundForFeature(std::move(sound), feature, false);
            break;
        }
    }
    saveChangesForAppTypes(appType);
}

bool Model::soundsEnabled() const {
    return (platform::Application::shared().enabledRemoteNotificationTypes() & kRemoteNotificationTypeSound) != 0;
}
