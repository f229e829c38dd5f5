/*
 * Converts one news-alert definition to and from JSON, with the description as its one optional
 * member.
 */
#include "src/alerts/Server/Parsing/NlrtAlertDefinition.h"

#include <utility>

namespace ACMobAlCatHttp {

void NlrtAlertDefinition::fromJson(const Json::Value& value) {
    // In jsoncpp asUInt64 throws on a negative number, so an id of -1 does not wrap into a huge
    // one.
    m_id = static_cast<std::uint64_t>(required(value, "id").asUInt64());
    m_name = required(value, "name").asString();
    m_description.clear();
    if (has(value, "description")) m_description.set(value["description"].asString());
}

Json::Value NlrtAlertDefinition::toJson() const {
    Json::Value out(Json::objectValue);
    out["id"] = Json::UInt64(m_id);
    out["name"] = m_name;
    // Left out when unset, so reading the output back leaves it unset too.
    if (!m_description.isNull()) out["description"] = m_description.get();
    return out;
}

}  // namespace ACMobAlCatHttp
