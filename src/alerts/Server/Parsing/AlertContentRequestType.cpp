/*
 * Reads and writes the alert id and queue name, both required; a missing id is reported before a
 * missing queue name.
 */
#include "src/alerts/Server/Parsing/AlertContentRequestType.h"

#include <utility>

namespace ACMobAlCatHttp {

void AlertContentRequestType::fromJson(const Json::Value& value) {
    m_AlertId = required(value, "AlertId").asString();
    m_QueueName = required(value, "QueueName").asString();
}

Json::Value AlertContentRequestType::toJson() const {
    Json::Value out(Json::objectValue);
    out["AlertId"] = m_AlertId;
    out["QueueName"] = m_QueueName;
    return out;
}

}  // namespace ACMobAlCatHttp
