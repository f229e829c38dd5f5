/*
 * Parses an alert reply and turns each kind of failed reply into an exception, so a caller that
 * gets past this has usable JSON.
 */
#include "src/alerts/Server/ACResponse.h"

#include "src/alerts/Utils/Json.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"

void ACResponse::initWithPayload(const char* data, std::size_t length, const std::string&) {
    if (!data || length == 0) throw BackendErrorException(-1, "No response from server");
    if (!DurirUzidido::DataLayer::Utils::ParseJson(std::string(data, length), m_json)) {
        throw BackendErrorException(-1, "Failed parsing response");
    }
    // isObject() comes first because isMember() is not meant for arrays or plain values. A null
    // "error" still counts as a failure, with the text "null".
    if (m_json.isObject() && m_json.isMember("error")) {
        const Json::Value& error = m_json["error"];
        std::string text = error.isString() ? error.asString() : DurirUzidido::DataLayer::Utils::WriteCompactJson(error);
        if (!error.isString()) text.pop_back();  // the compact form's line end
        throw BackendErrorException(-1, text);
    }
}
