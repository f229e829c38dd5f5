#include "src/alerts/DataLayer/Parsing/AlrtMetadata.h"

#include <utility>

namespace ACALRTMeta {

void AlrtMetadata::fromJson(const Json::Value& value) {
    m_note.clear();
    if (has(value, "note")) m_note.set(value["note"].asString());
    m_alcfAlertIdHex.clear();
    if (has(value, "alcfAlertIdHex")) m_alcfAlertIdHex.set(value["alcfAlertIdHex"].asString());
    m_priceTriggerInfo.clear();
    if (has(value, "priceTriggerInfo")) {
        PriceTriggerInfo member;
        member.fromJson(value["priceTriggerInfo"]);
        m_priceTriggerInfo.set(std::move(member));
    }
    m_listSource.clear();
    if (has(value, "listSource")) m_listSource.set(value["listSource"].asString());
    m_securities.clear();
    if (has(value, "securities")) {
        const Json::Value& array = value["securities"];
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
    if (!m_securities.empty()) {
        Json::Value array(Json::arrayValue);
        for (const auto& element : m_securities) array.append(element.toJson());
        out["securities"] = array;
    }
    return out;
}

}  // namespace ACALRTMeta
