#include "src/alerts/DataLayer/Parsing/MetaDataJson.h"

#include <iterator>
#include <string_view>
#include <utility>

#include "src/alerts/DataLayer/Parsing/MemberScan.h"

namespace ACNLRTMeta {

void MetaDataJson::fromJson(const Json::Value& value) {
    // One pass over the members instead of a look-up of each name; read in the same order, so a
    // missing member throws for the same name as before.
    static constexpr std::string_view kNames[] = {"Suid",         "ClassNum", "PreviewText", "WireName",
                                                  "WireMnemonic", "WireNum",  "ClusterId"};
    enum { kSuid, kClassNum, kPreviewText, kWireName, kWireMnemonic, kWireNum, kClusterId };
    const Json::Value* members[std::size(kNames)];
    DurirUzidido::DataLayer::ScanMembers(value, kNames, members);
    const auto required = [&](int k) -> const Json::Value& {
        return members[k] ? *members[k] : Entity::required(value, kNames[k].data());  // throws when missing
    };
    m_Suid = required(kSuid).asString();
    m_ClassNum = static_cast<std::uint64_t>(required(kClassNum).asUInt64());
    m_PreviewText = required(kPreviewText).asString();
    m_WireName = required(kWireName).asString();
    m_WireMnemonic = required(kWireMnemonic).asString();
    m_WireNum = static_cast<std::uint64_t>(required(kWireNum).asUInt64());
    m_ClusterId = required(kClusterId).asString();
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
