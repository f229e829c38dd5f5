// The rule lists of the notification settings model: the rule texts under their three keys,
// their units, and the split of mail tag ids into folders and categories.
#include <climits>

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/notificationsettings/F2NotificationSettingsKeys.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModel.h"
#include "src/notificationsettings/F2SettingsServiceNotificationSettingsModelObservers.h"

namespace {

using Model = F2SettingsServiceNotificationSettingsModel;

using namespace F2NotificationSettingsKeys;
// These prefixes serve both directions: the import matches them and the text builders below write
// them, so changing one makes rules already stored under the old prefix unreadable. `kRepliesUnit`
// is a whole unit with nothing after it, yet it is matched as a prefix like the rest.
constexpr std::string_view kUuidUnit = "SENDER:UUID:";
constexpr std::string_view kSpdlUnit = "SENDER:SPDL:";
constexpr std::string_view kAddressUnit = "SENDER:ADDRESS:";
constexpr std::string_view kTagUnit = "MSG:TAG:";
constexpr std::string_view kRepliesUnit = "MSG:REPLIES";
constexpr std::string_view kRoomUnit = "ZQ:ROOMID:";

// A text shorter than the prefix does not match: `compare` then sees only the characters there are
// and finds the lengths unequal.
bool startsWith(const std::string& text, std::string_view prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// The leading decimal number ("12x" is 12, "-7" is -7, " 5" is 5), read as far as its digits go.
// No digits is 0 (nobody). A number beyond signed 32 bits is no user id at all, so it is none rather
// than a wrapped or clamped id that would name someone else.
std::optional<std::int32_t> leadingInt32(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n')) text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        // Checked after every digit, so the 64-bit value cannot overflow however long the text is.
        // The bound is one above INT32_MAX because the sign is applied later: "-2147483648" must
        // pass here, while "2147483648" also passes and is turned down by the range check below.
        if (value > std::int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string compactJson(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

// Starting from an array value makes an empty list come out as [] rather than null.
Json::Value unitsArray(const std::vector<std::string>& units) {
    Json::Value array(Json::arrayValue);
    for (const auto& unit : units) array.append(unit);
    return array;
}

}  // namespace

// Without a stored text the fields stay as they are. With one they are emptied first, because the
// unit handler only adds to the lists and only turns the reply flag on; a text that does not parse
// therefore leaves no rules. If no folder list is there yet, the tag ids stay unsplit until one is
// set or updated.
void Model::importFiltersForMSG() {
    const auto text = prefValueForKey(kMSGRulesKey);
    if (!text) return;
    permittedMSGSenders_.clear();
    blockedMSGSenders_.clear();
    selectedMSGFolders_.clear();
    selectedMSGCategories_.clear();
    enableReplyNotifications_ = false;
    handleFilterStringForApp(*text, F2ServiceNotificationsFeatureMSGNewMessage);
    if (const auto list = messageFolderList()) seperateSelectedMSGFoldersAndCategoriesWithList(*list);
}

// Senders and rooms have separate keys, so each feature clears and refills only its own lists.
// Other features do nothing.
void Model::importFiltersForZQType(std::uint32_t feature) {
    if (feature == F2ServiceNotificationsFeatureZQNewTransientMessage) {
        const auto text = prefValueForKey(kZQRulesKey);
        if (!text) return;
        permittedZQSenders_.clear();
        blockedZQSenders_.clear();
        handleFilterStringForApp(*text, feature);
    } else if (feature == F2ServiceNotificationsFeatureZQNewPersistentMessage) {
        const auto text = prefValueForKey(kZQRoomRulesKey);
        if (!text) return;
        selectedPChats_.clear();
        handleFilterStringForApp(*text, feature);
    }
}

void Model::handleFilterStringForApp(const std::string& filterString, std::uint32_t feature) {
    Json::CharReaderBuilder builder;
    // Strict mode turns down comments, duplicate member names and trailing text, so such a rule
    // text adds nothing at all.
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(filterString.data(), filterString.data() + filterString.size(), &root, &errors)) return;
    if (!root.isObject()) return;
    // A member that is no array, or an element that is no text, adds nothing; the rest is read.
    for (const auto& [member, type] : {std::pair{"allow", F2ServiceNotificationsFilterTypeAllow},
                                       std::pair{"block", F2ServiceNotificationsFilterTypeBlock}}) {
        // `root` is not const, so asking for an absent member creates it as null, which the array
        // check then skips.
        const Json::Value& units = root[member];
        if (!units.isArray()) continue;
        for (const auto& unit : units) {
            if (unit.isString()) handleFilterUnitForApp(unit.asString(), feature, type);
        }
    }
}

// Sorts one unit into the fields. Sender units yield a person and go to the allow or block list of
// the feature; the remaining kinds count only as allow rules. A unit that matches nothing is
// dropped, and so is missing from the next text written.
void Model::handleFilterUnitForApp(const std::string& unit, std::uint32_t feature, int filterType) {
    const auto manager = messageManager();
    std::shared_ptr<KXAMessagePerson> person;
    if (startsWith(unit, kUuidUnit)) {
        // Zero, a missing number and one out of range all leave `person` null, so the unit adds no
        // sender.
        if (const auto uuid = leadingInt32(std::string_view(unit).substr(kUuidUnit.size())); uuid && *uuid != 0) {
            // A person the contact store does not know yet is fetched: its arrival is news to the
            // observers (the callback holds them, not the model).
            const std::uint32_t appTypes = feature == F2ServiceNotificationsFeatureZQNewTransientMessage ? 5u
                                           : feature == F2ServiceNotificationsFeatureMSGNewMessage   ? 3u
                                                                                                      : 1u;
            std::weak_ptr<Model> weak = weak_from_this();
            auto observers = observers_;
            person = KXAMessagePerson::personWithUUID(MSG::UUID(static_cast<std::uint32_t>(*uuid)), manager, [weak, observers, appTypes] {
                // Locked once for the whole round, so a model still alive here stays alive until
                // the last observer has been called.
                const auto model = weak.lock();
                observers->forEach([&](F2SettingsServiceNotificationSettingsModelObserver& o) {
                    o.notificationsModelDidUpdateForAppTypes(model.get(), appTypes);
                });
            });
        }
    } else if (startsWith(unit, kAddressUnit)) {
        person = KXAMessagePerson::personWithEmail(unit.substr(kAddressUnit.size()), manager);
    } else if (startsWith(unit, kSpdlUnit)) {
        person = KXAMessagePerson::personWithSpdl(unit.substr(kSpdlUnit.size()), manager);
    }
    const bool allow = filterType == F2ServiceNotificationsFilterTypeAllow;
    if (person) {
        if (feature == F2ServiceNotificationsFeatureMSGNewMessage) (allow ? permittedMSGSenders_ : blockedMSGSenders_).push_back(person);
        if (feature == F2ServiceNotificationsFeatureZQNewTransientMessage)
            (allow ? permittedZQSenders_ : blockedZQSenders_).push_back(person);
        return;
    }
    if (!allow) return;
    if (feature == F2ServiceNotificationsFeatureZQNewPersistentMessage && startsWith(unit, kRoomUnit)) {
        // An allowed room also turns the room switch on, in the field only. An empty room list
        // does not turn it off.
        setEnablePChatNotifications(true);
        selectedPChats_.insert(unit.substr(kRoomUnit.size()));
    } else if (feature == F2ServiceNotificationsFeatureMSGNewMessage && startsWith(unit, kTagUnit)) {
        const std::string id = unit.substr(kTagUnit.size());
        // The unit does not say whether its id is a folder or a category, so it goes into both
        // sets and the split by list removes the wrong one.
        selectedMSGFolders_.insert(id);
        selectedMSGCategories_.insert(id);
    } else if (feature == F2ServiceNotificationsFeatureMSGNewMessage && startsWith(unit, kRepliesUnit)) {
        enableReplyNotifications_ = true;
    }
}

// Each known id is erased from the opposite set: if "7" is among the tags, it leaves the
// categories and stays a folder. An id the list does not know remains in both sets, so a later
// update can still settle it. Repeating the split with the same list changes nothing.
void Model::seperateSelectedMSGFoldersAndCategoriesWithList(const F2MessageFolderList& list) {
    for (const auto& folder : list.allTags()) {
        if (folder) selectedMSGCategories_.erase(folder->folderId());
    }
    for (const auto& folder : list.allCategories()) {
        if (folder) selectedMSGFolders_.erase(folder->folderId());
    }
}

void Model::listDidUpdate(F2MessageFolderList& list, const std::vector<std::optional<F2VirtualListUpdates>>&) {
    // Compares identity, so an update from a list that has since been replaced is ignored.
    if (&list == messageFolderList().get()) seperateSelectedMSGFoldersAndCategoriesWithList(list);
}

// Writes one unit per person, by the first identifier present: id, then alias, then address. A
// person with none of them is left out.
std::vector<std::string> Model::filterUnitsForSenders(const Persons& senders) {
    std::vector<std::string> units;
    for (const auto& person : senders) {
        if (!person) continue;
        if (person->uuid() != 0) {
            // The signed cast reverses the unsigned one made on import: "-7" is held as 4294967289
            // and written as -7 again.
            units.push_back(std::string(kUuidUnit) + std::to_string(static_cast<std::int32_t>(person->uuid())));
        } else if (const auto alias = person->alias(); !alias.empty()) {
            units.push_back(std::string(kSpdlUnit) + alias);
        } else if (const auto email = person->email(); !email.empty()) {
            units.push_back(std::string(kAddressUnit) + email);
        }
    }
    return units;
}

// The sets iterate in sorted order, so the same folders and categories give the same text whatever
// order they were picked in; senders keep their list order. Folder "7" with replies on and no
// senders gives {"allow":["MSG:TAG:7","MSG:REPLIES"],"block":[]}. An id still in both sets is
// written twice, and the sets merge the copies on reading.
std::string Model::msgFiltersText() const {
    std::vector<std::string> allow;
    for (const auto& id : selectedMSGFolders_) allow.push_back(std::string(kTagUnit) + id);
    for (const auto& id : selectedMSGCategories_) allow.push_back(std::string(kTagUnit) + id);
    if (enableReplyNotifications_) allow.emplace_back(kRepliesUnit);
    for (auto& unit : filterUnitsForSenders(permittedMSGSenders_)) allow.push_back(std::move(unit));
    Json::Value rules(Json::objectValue);
    rules["allow"] = unitsArray(allow);
    rules["block"] = unitsArray(filterUnitsForSenders(blockedMSGSenders_));
    return compactJson(rules);
}

std::string Model::zqSenderFiltersText() const {
    Json::Value senders(Json::objectValue);
    senders["allow"] = unitsArray(filterUnitsForSenders(permittedZQSenders_));
    senders["block"] = unitsArray(filterUnitsForSenders(blockedZQSenders_));
    return compactJson(senders);
}

// There is no "block" member, since a blocked room would be ignored on import.
std::string Model::zqRoomFiltersText() const {
    std::vector<std::string> rooms;
    for (const auto& id : selectedPChats_) rooms.push_back(std::string(kRoomUnit) + id);
    Json::Value roomRules(Json::objectValue);
    roomRules["allow"] = unitsArray(rooms);
    return compactJson(roomRules);
}

void Model::saveMSGFilters() { saveValueForKey(msgFiltersText(), kMSGRulesKey); }

void Model::saveZQFilters() {
    saveValueForKey(zqSenderFiltersText(), kZQRulesKey);
    saveValueForKey(zqRoomFiltersText(), kZQRoomRulesKey);
}
