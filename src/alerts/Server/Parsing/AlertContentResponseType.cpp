/*
 * Reads and writes the reply's single required member by handing its value to the nested
 * AlertContents object.
 */
#include "src/alerts/Server/Parsing/AlertContentResponseType.h"

#include <utility>

namespace ACMobAlCatHttp {

void AlertContentResponseType::fromJson(const Json::Value& value) {
    m_AlertContents.fromJson(required(value, "AlertContents"));
}

Json::Value AlertContentResponseType::toJson() const {
    Json::Value out(Json::objectValue);
    out["AlertContents"] = m_AlertContents.toJson();
    return out;
}

}  // namespace ACMobAlCatHttp
