/*
 * Reads contact data out of JSON and looks up a contact by its alias in an owner's "CONTACTS"
 * queue. The lookup searches the store's index, loads the enrichment of each hit, turns it into a
 * F2ContactHeader and returns the first whose alias matches in full. The accessors check JSON
 * types before reading, so a missing or mistyped member gives a default and not an exception.
 */
#include "src/mail/Message/Model/F2ContactsTarvoQ.h"

#include <json/json.h>

#include <algorithm>
#include <cctype>

#include "src/datacore/TarvoQ/Core.h"
#include "src/datacore/TarvoQ/IdCursor.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datacore/TarvoQ/Manager.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/MSGManager/JsonRead.h"

namespace {

// The size check comes first because std::equal reads as many characters from b as a has. The
// casts matter because std::tolower is undefined for negative char values. Bytes are compared one
// at a time, so multi-byte letters are not folded as whole characters.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<std::string> F2TarvoDirContactEvent::text(const char* member) const {
    // find() takes the key as a begin and end pointer and returns null when the member is absent,
    // without adding it.
    const Json::Value* value = json_.isObject() ? json_.find(member, member + std::char_traits<char>::length(member)) : nullptr;
    if (!value || !value->isString()) return std::nullopt;
    return value->asString();
}

std::int64_t F2TarvoDirContactEvent::uuid() const {
    const auto& value = json_.isObject() ? json_["uuid"] : Json::Value::nullSingleton();
    // A number sent as text, such as "5", is not converted and gives 0, the same as a missing
    // member.
    return value.isInt64() ? value.asInt64() : 0;
}

bool F2TarvoDirContactEvent::isGroup() const {
    const auto& value = json_.isObject() ? json_["isGroup"] : Json::Value::nullSingleton();
    // Requires a real JSON boolean; asBool() alone would also turn the number 1 into true.
    return value.isBool() && value.asBool();
}

F2ContactHeader::Ptr F2ContactHeader::fromJSONObject(Json::Value json, const std::string& contactId) {
    if (!json.isObject()) return nullptr;
    // The caller's id wins: if the JSON says "7" or nothing and contactId is "9", the header is
    // built with "9". The JSON was taken by value, so the caller's copy is unchanged.
    if (!json["contactId"].isString() || json["contactId"].asString() != contactId) json["contactId"] = contactId;
    return std::make_shared<const F2ContactHeader>(std::move(json));
}

F2ContactHeader::Ptr F2ContactHeader::fromItemId(const std::string& itemId, const std::string& enrichment) {
    Json::Value json;
    if (!MSG::JsonRead::parse(enrichment, json) || !json.isObject()) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "F2ContactHeader fromItemId %s enrichment of %zu bytes is no JSON object",
                    itemId.c_str(), enrichment.size());
        return nullptr;
    }
    return fromJSONObject(std::move(json), itemId);
}

std::int64_t F2TarvoDirColoring::color() const {
    const auto& value = json_.isObject() ? json_["color"] : Json::Value::nullSingleton();
    // -1 stands for no usable color, covering missing, mistyped and negative values; 0 is a valid
    // color.
    return value.isInt64() && value.asInt64() >= 0 ? value.asInt64() : -1;
}

std::optional<std::string> F2TarvoDirColoring::style() const {
    const auto& value = json_.isObject() ? json_["style"] : Json::Value::nullSingleton();
    if (!value.isString()) return std::nullopt;
    return value.asString();
}

std::shared_ptr<F2ContactsTarvoQ> F2ContactsTarvoQ::contactsTarvoQWithTarvoManager(
    const std::shared_ptr<KXATarvoManager>& manager, std::int32_t owner) {
    // A null manager and a manager without queues end the same way, with an error logged and
    // nullptr returned.
    const auto queues = manager ? manager->manager() : nullptr;
    if (!queues) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "F2ContactsTarvoQ %d failed to get TarvoQ manager", owner);
        return nullptr;
    }
    return std::make_shared<F2ContactsTarvoQ>(queues->findOrCreate(owner, "CONTACTS"), owner);
}

std::string F2ContactsTarvoQ::description() const { return "F2ContactsTarvoQ(" + std::to_string(owner_) + ")"; }

F2ContactHeader::Ptr F2ContactsTarvoQ::contactHeaderForAlias(const std::string& alias) const {
    // The alias is what the person typed: its length only.
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s contactHeaderForAlias length:%zu", description().c_str(), alias.size());
    if (alias.empty() || !tarvoQ_) return nullptr;
    const auto& store = tarvoQ_->store();
    Tarvo::Q::Store::SearchPathList paths;
    paths.add(Tarvo::Q::Store::SearchPath("alias:u"));
    auto cursor = store->indexSearch(paths, alias);
    // The index matches words (and their beginnings): only an entry with exactly this alias is it.
    while (cursor.next()) {
        std::string enrichment;
        // An index hit whose enrichment can't be loaded is logged and passed over, so one bad
        // entry doesn't hide a later match.
        if (!store->fetchEnrichment(cursor.id(), enrichment)) {
            KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s contactHeaderForAlias failed to find item id:%s",
                        description().c_str(), cursor.id().c_str());
            continue;
        }
        const auto header = F2ContactHeader::fromItemId(cursor.id(), enrichment);
        // fromItemId gives null for unreadable JSON, and a header may lack an alias, so both are
        // checked before the comparison. For "ann", an entry "Annabel" fails on length while "Ann"
        // is returned.
        if (header && header->alias() && sameIgnoringCase(*header->alias(), alias)) return header;
    }
    return nullptr;
}
