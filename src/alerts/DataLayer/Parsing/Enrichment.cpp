#include "src/alerts/DataLayer/Parsing/Enrichment.h"

#include <iterator>
#include <string_view>
#include <utility>

#include "src/alerts/DataLayer/Parsing/MemberScan.h"

namespace ACOuterCommon {

void Enrichment::fromJson(const Json::Value& value) {
    // One pass over the members instead of a look-up of each of the eight names (an alert is read
    // from this for every entry that reaches the store); lists that are not arrays count as
    // absent and a missing required member throws, as with the look-ups.
    static constexpr std::string_view kNames[] = {"securityList", "alertDefinitionIds", "peopleList", "displayText",
                                                  "backfillId",   "flags",              "timestamp",  "itemMetaData"};
    enum { kSecurityList, kAlertDefinitionIds, kPeopleList, kDisplayText, kBackfillId, kFlags, kTimestamp, kItemMetaData };
    const Json::Value* members[std::size(kNames)];
    DurirUzidido::DataLayer::ScanMembers(value, kNames, members);
    const auto required = [&](int k) -> const Json::Value& {
        return members[k] ? *members[k] : Entity::required(value, kNames[k].data());  // throws when missing
    };
    m_securityList.clear();
    if (members[kSecurityList]) m_securityList = readStrings(*members[kSecurityList]);
    m_alertDefinitionIds.clear();
    if (members[kAlertDefinitionIds]) m_alertDefinitionIds = readStrings(*members[kAlertDefinitionIds]);
    m_peopleList.clear();
    if (members[kPeopleList]) m_peopleList = readStrings(*members[kPeopleList]);
    m_displayText.clear();
    if (members[kDisplayText]) m_displayText.set(members[kDisplayText]->asString());
    m_backfillId.clear();
    if (members[kBackfillId]) m_backfillId.set(members[kBackfillId]->asString());
    m_flags.clear();
    if (members[kFlags]) m_flags = readStrings(*members[kFlags]);
    m_timestamp = required(kTimestamp).asString();
    m_itemMetaData = required(kItemMetaData).asString();
}

Json::Value Enrichment::toJson() const {
    Json::Value out(Json::objectValue);
    if (!m_securityList.empty()) out["securityList"] = writeStrings(m_securityList);
    if (!m_alertDefinitionIds.empty()) out["alertDefinitionIds"] = writeStrings(m_alertDefinitionIds);
    if (!m_peopleList.empty()) out["peopleList"] = writeStrings(m_peopleList);
    if (!m_displayText.isNull()) out["displayText"] = m_displayText.get();
    if (!m_backfillId.isNull()) out["backfillId"] = m_backfillId.get();
    if (!m_flags.empty()) out["flags"] = writeStrings(m_flags);
    out["timestamp"] = m_timestamp;
    out["itemMetaData"] = m_itemMetaData;
    return out;
}

}  // namespace ACOuterCommon
