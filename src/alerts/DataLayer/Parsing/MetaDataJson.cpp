#include "src/alerts/DataLayer/Parsing/MetaDataJson.h"

#include <utility>

namespace ACNLRTMeta {

void MetaDataJson::fromJson(const Json::Value& value) {
    m_Suid = required(value, "Suid").asString();
    m_ClassNum = static_cast<std::uint64_t>(required(value, "ClassNum").asUInt64());
    m_PreviewText = required(value, "PreviewText").asString();
    m_WireName = required(value, "WireName").asString();
    m_WireMnemonic = required(value, "WireMnemonic").asString();
    m_WireNum = static_cast<std::uint64_t>(required(value, "WireNum").asUInt64());
    m_ClusterId = required(value, "ClusterId").asString();
}

Json::Value MetaDataJson::toJson() const {
    Json::Value out(Json::objectValue);
    out["Suid"] = m_Suid;
    out["ClassNum"] = Json::UInt64(m_ClassNum);
    out["PreviewText"] = m_PreviewText;
    out["WireName"] = m_WireName;
    out["WireMnemonic"] = m_WireMnemonic;
    out["WireNum"] = Json::UInt64(m_WireNum);
    out["ClusterId"] = m_ClusterId;
    return out;
}

}  // namespace ACNLRTMeta
