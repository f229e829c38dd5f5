/*
 * Converts market alert metadata between JSON and the entity's fields. Reading locates the known
 * members in one scan and then resets every field before filling it, so a reused object keeps
 * nothing of its former content. Writing emits just the fields that are set.
 */
#include "src/alerts/DataLayer/Parsing/AlrtMetadata.h"

#include <iterator>
#include <string_view>
#include <utility>

#include "src/alerts/DataLayer/Parsing/MemberScan.h"

namespace ACALRTMeta {

void AlrtMetadata::fromJson(const Json::Value& value) {
    // One pass over the members instead of a look-up of each name.
    static constexpr std::string_view kNames[] = {"note", "alcfAlertIdHex", "priceTriggerInfo", "listSource", "securities"};
    // Indexes into both kNames and members: the enumerators must keep the order of the names, or a
    // field would be filled from another member's value.
    enum { kNote, kAlcfAlertIdHex, kPriceTriggerInfo, kListSource, kSecurities };
    const Json::Value* members[std::size(kNames)];
    DurirUzidido::DataLayer::ScanMembers(value, kNames, members);
    m_note.clear();
    if (members[kNote]) m_note.set(members[kNote]->asString());
    m_alcfAlertIdHex.clear();
    if (members[kAlcfAlertIdHex]) m_alcfAlertIdHex.set(members[kAlcfAlertIdHex]->asString());
    m_priceTriggerInfo.clear();
    if (members[kPriceTriggerInfo]) {
        // Parsed into a local first, so if the nested parse throws, this field stays null rather
        // than half filled.
        PriceTriggerInfo member;
        member.fromJson(*members[kPriceTriggerInfo]);
        m_priceTriggerInfo.set(std::move(member));
    }
    m_listSource.clear();
    if (members[kListSource]) m_listSource.set(members[kListSource]->asString());
    m_securities.clear();
    if (members[kSecurities]) {
        const Json::Value& array = *members[kSecurities];
        // A value of another JSON type leaves the list empty instead of throwing.
        if (array.isArray()) {
            m_securities.resize(array.size());
            for (Json::ArrayIndex i = 0; i < array.size(); ++i) m_securities[i].fromJson(array[i]);
        }
    }
}

Json::Value AlrtMetadata::toJson() const {
    Json::Value out(Json::objectValue);
    if (!m_note.isNull()) out["note"] = m_note.get();
    if (!m_alcfAlertIdHex.isNull()) out["alcfAlertIdHex"] = m_alcfAlertIdHex.get();
    if (!m_priceTriggerInfo.isNull()) out["priceTriggerInfo"] = m_priceTriggerInfo.get().toJson();
    if (!m_listSource.isNull()) out["listSource"] = m_listSource.get();
    // An empty list is left out: {"securities": []} read and written again gives {}.
    if (!m_securities.empty()) {
        Json::Value array(Json::arrayValue);
        for (const auto& element : m_securities) array.append(element.toJson());
        out["securities"] = array;
    }
    return out;
}

}  // namespace ACALRTMeta
