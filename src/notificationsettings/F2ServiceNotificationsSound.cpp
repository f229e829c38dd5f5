/*
 * Models a notification sound as a set of files, one per priority, together with the priority
 * currently selected. Sounds are made through initWithType, which rejects bad file names, and the
 * archive decoder goes through it too. The selection decides what type, fileName and summaryName
 * report, while equality and hash leave it out. A Kestrolan sound with no priority selected
 * reports itself as silent but keeps its real type and files, so choosing a priority brings it
 * back.
 */
#include "src/notificationsettings/F2ServiceNotificationsSound.h"

#include <string_view>

#include "src/notificationsettings/F2ServiceNotificationsTypes.h"

namespace {

// Knows single priorities only; none, or several combined, gives nullptr.
const char* priorityWord(std::int32_t priority) {
    switch (priority) {
        case F2ServiceNotificationsSoundPriorityNormal: return "Normal";
        case F2ServiceNotificationsSoundPriorityMedium: return "Medium";
        case F2ServiceNotificationsSoundPriorityHigh: return "High";
        default: return nullptr;
    }
}

}  // namespace

// The passkey lets make_shared reach a public constructor while creation stays with the class's
// own functions. File names are not checked here.
F2ServiceNotificationsSound::F2ServiceNotificationsSound(const Passkey&, std::uint32_t type, PriorityFileNameMap map,
                                                         std::optional<std::string> displayName, std::int32_t themeTag)
    : type_(type), displayName_(std::move(displayName)), themeTag_(themeTag), map_(std::move(map)) {}

// Returns null if a single file name is invalid. An empty map passes, which the silent sound
// relies on.
F2ServiceNotificationsSound::Ptr F2ServiceNotificationsSound::initWithType(std::uint32_t type, PriorityFileNameMap map,
                                                                           std::optional<std::string> displayName,
                                                                           std::int32_t themeTag) {
    for (const auto& [priority, file] : map) {
        if (!fileNameValid(file)) return nullptr;
    }
    return std::make_shared<F2ServiceNotificationsSound>(Passkey{}, type, std::move(map), std::move(displayName), themeTag);
}

F2ServiceNotificationsSound::Ptr F2ServiceNotificationsSound::kestrolanSoundWithPriorityFileNameMap(
    PriorityFileNameMap map, std::optional<std::string> displayName, std::int32_t themeTag) {
    return initWithType(F2ServiceNotificationsSoundTypeKestrolan, std::move(map), std::move(displayName), themeTag);
}

// Every caller gets the same object. setSelectedPriority ignores the silent type, so one caller
// cannot change the selection seen by another.
F2ServiceNotificationsSound::Ptr F2ServiceNotificationsSound::sharedSilentSound() {
    // A function-local static: made once, also under concurrent first use.
    static const Ptr silent = initWithType(F2ServiceNotificationsSoundTypeSilent, {}, std::nullopt, 0);
    return silent;
}

// Accepts a bare file name without path separators, wildcards or the other listed characters:
// "chime.caf" passes, "a/chime.caf" fails. A missing name fails, but an empty one passes, as it
// contains none of them.
bool F2ServiceNotificationsSound::fileNameValid(const std::optional<std::string>& fileName) {
    if (!fileName) return false;
    constexpr std::string_view forbidden = "/\\?%*|\"<>{}:";
    return fileName->find_first_of(forbidden) == std::string::npos;
}

std::function<bool(const std::optional<std::string>&)> F2ServiceNotificationsSound::fileNameValidator() {
    return [](const std::optional<std::string>& fileName) { return fileNameValid(fileName); };
}

// May differ from the stored type_. Code that needs the real type, such as copying, encoding and
// comparing, reads the member.
std::uint32_t F2ServiceNotificationsSound::type() const {
    if (type_ == F2ServiceNotificationsSoundTypeKestrolan && selectedPriority_ == F2ServiceNotificationsSoundPriorityNone)
        return F2ServiceNotificationsSoundTypeSilent;
    return type_;
}

std::int32_t F2ServiceNotificationsSound::selectedPriority() const {
    return type_ == F2ServiceNotificationsSoundTypeSilent ? F2ServiceNotificationsSoundPriorityNone : selectedPriority_;
}

void F2ServiceNotificationsSound::setSelectedPriority(std::int32_t priority) {
    // Ignored for types other than Kestrolan. The value is not checked against the map; fileName
    // returns nothing for a priority without a file.
    if (type_ == F2ServiceNotificationsSoundTypeKestrolan) selectedPriority_ = priority;
}

// Builds a bit mask from the priorities that have a file. A map with Normal and High gives those
// two bits set and Medium clear; an empty map gives None.
std::int32_t F2ServiceNotificationsSound::supportedPriorities() const {
    std::int32_t result = F2ServiceNotificationsSoundPriorityNone;
    for (const std::int32_t p : {F2ServiceNotificationsSoundPriorityNormal, F2ServiceNotificationsSoundPriorityMedium,
                                 F2ServiceNotificationsSoundPriorityHigh}) {
        if (map_.count(p) != 0) result |= p;
    }
    return result;
}

std::optional<std::string> F2ServiceNotificationsSound::fileName() const {
    if (selectedPriority_ == F2ServiceNotificationsSoundPriorityNone) return std::nullopt;
    const auto it = map_.find(selectedPriority_);
    if (it == map_.end()) return std::nullopt;
    return it->second;
}

// For a sound named "Chime" with High selected the result is "Chime - High". It reads the
// selection and not the map, so the text does not depend on a file being there.
std::string F2ServiceNotificationsSound::summaryName() const {
    if (type_ == F2ServiceNotificationsSoundTypeSilent || selectedPriority_ == F2ServiceNotificationsSoundPriorityNone)
        return "No sound";
    const char* word = priorityWord(selectedPriority_);
    return displayName_.value_or("") + " - " + (word ? word : "");
}

bool F2ServiceNotificationsSound::containsFileName(const std::string& fileName) const {
    for (const auto& [priority, file] : map_) {
        if (file == fileName) return true;
    }
    return false;
}

// If one file serves several priorities, the first in map order is returned. None means that no
// entry has this file.
std::int32_t F2ServiceNotificationsSound::priorityForFileName(const std::string& fileName) const {
    for (const auto& [priority, file] : map_) {
        if (file == fileName) return priority;
    }
    return F2ServiceNotificationsSoundPriorityNone;
}

// The selected priority is left out, so two copies of a sound set to different priorities are
// equal. Two separate sounds without a display name are never equal, even with the same contents;
// only the identity test above the comparison makes such a sound equal to itself.
bool F2ServiceNotificationsSound::isEqual(const F2ServiceNotificationsSound& other) const {
    if (this == &other) return true;
    return type_ == other.type_ && displayName_ && other.displayName_ && *displayName_ == *other.displayName_ &&
           map_ == other.map_ && themeTag_ == other.themeTag_;
}

// Uses only fields that isEqual compares, so equal sounds have equal hashes. Adding the selected
// priority here would break that.
std::size_t F2ServiceNotificationsSound::hash() const {
    std::size_t mapHash = 0;
    // The priority is mixed in so that swapping files between priorities can change the hash, and
    // XOR makes the result independent of the order of entries.
    for (const auto& [priority, file] : map_) mapHash ^= std::hash<std::string>{}(file) + static_cast<std::size_t>(priority);
    const std::size_t nameHash = displayName_ ? std::hash<std::string>{}(*displayName_) : 0;
    return static_cast<std::size_t>(type_) ^ nameHash ^ mapHash ^ static_cast<std::size_t>(themeTag_);
}

// Skips the file name check, because the map already passed it when this sound was made. Later
// changes of the selection on either object do not affect the other.
F2ServiceNotificationsSound::Ptr F2ServiceNotificationsSound::copy() const {
    auto sound = std::make_shared<F2ServiceNotificationsSound>(Passkey{}, type_, map_, displayName_, themeTag_);
    sound->setSelectedPriority(selectedPriority_);
    return sound;
}

// Stores the real type_ and not type(), so a Kestrolan sound with nothing selected is not saved as
// silent and lost as such.
platform::Value F2ServiceNotificationsSound::encodeWithCoder() const {
    platform::Value::Dictionary map;
    // Dictionary keys are text here, so priority 2 is stored under "2"; initWithCoder turns it
    // back into a number.
    for (const auto& [priority, file] : map_) map[std::to_string(priority)] = platform::Value(file);
    platform::Value::Dictionary archive;
    archive["type"] = platform::Value(type_);
    // A missing name is stored as an empty value, which the decoder sees as no string and reads
    // back as missing.
    archive["displayName"] = displayName_ ? platform::Value(*displayName_) : platform::Value();
    archive["priorityFileNameMap"] = platform::Value(std::move(map));
    archive["selectedPriority"] = platform::Value(selectedPriority_);
    archive["themeTag"] = platform::Value(themeTag_);
    return platform::Value(std::move(archive));
}

// Returns null when the archive is not a dictionary or a stored file name is invalid. Single
// damaged map entries are skipped, so the sound comes back with fewer priorities.
F2ServiceNotificationsSound::Ptr F2ServiceNotificationsSound::initWithCoder(const platform::Value& archive) {
    if (!archive.isDictionary()) return nullptr;
    PriorityFileNameMap map;
    if (const auto* stored = archive["priorityFileNameMap"].dictionaryPtr()) {
        for (const auto& [key, file] : *stored) {
            if (!file.isString()) continue;
            try {
                // std::stol throws both for text that is no number and for a number too large for
                // long, and either way only this entry is dropped.
                map[static_cast<std::int32_t>(std::stol(key))] = *file.string();
            } catch (const std::exception&) {
                // A key that is no number names no variant.
            }
        }
    }
    std::optional<std::string> name;
    if (archive["displayName"].isString()) name = *archive["displayName"].string();
    auto sound = initWithType(static_cast<std::uint32_t>(archive["type"].intValue()), std::move(map), std::move(name),
                              static_cast<std::int32_t>(archive["themeTag"].intValue()));
    // The selection is no constructor argument, so it is restored afterwards through the setter,
    // which ignores it for a silent sound. An archive without the entry gets 1.
    if (sound) sound->setSelectedPriority(static_cast<std::int32_t>(archive["selectedPriority"].intValue(1)));
    return sound;
}
