/*
 * Wraps a request body in an object whose single member names the message, and unwraps replies by
 * the same scheme. Writers build the body and pass it to writeRequest, which makes the text;
 * readers pass a parsed reply to readMember, which lets the target parse its own part. Nothing is
 * stored between calls, so the caller must know which reader fits a reply.
 */
#include "src/alerts/Server/Parsing/Service.h"

#include <json/value.h>

#include "src/alerts/Server/Parsing/AlertContentRequestType.h"
#include "src/alerts/Server/Parsing/AlertContentResponseType.h"
#include "src/alerts/Server/Parsing/AlrtAlertDefinitions.h"
#include "src/alerts/Server/Parsing/EcoAlertDefinitions.h"
#include "src/alerts/Server/Parsing/NlrtAlertDefinitions.h"
#include "src/alerts/Server/Parsing/UpdateNotifyStatus.h"
#include "src/alerts/Utils/Json.h"

namespace ACMobAlCatHttp {

namespace {

void writeRequest(const char* name, Json::Value body, std::string& out) {
    Json::Value request(Json::objectValue);
    request[name] = std::move(body);
    // Assigns to the caller's string, so earlier text in it is replaced, not extended.
    out = DurirUzidido::DataLayer::Utils::WriteCompactJson(request);
}

template <typename T>
bool readMember(const Json::Value& reply, const char* name, T& out) {
    // isObject comes first because jsoncpp treats isMember on an array or string as an error.
    if (!reply.isObject() || !reply.isMember(name)) return false;
    // The member is known to exist, but if its parsing throws, the target may be left partly
    // filled.
    out.fromJson(reply[name]);
    return true;
}

}  // namespace

void Service::writeGetAlertDefinitions(const std::string& application, std::string& out) {
    // The body is the bare name, not an object: "ECO" gives {"GetAlertDefinitions":"ECO"} and the
    // newline.
    writeRequest("GetAlertDefinitions", Json::Value(application), out);
}

void Service::writeUpdateNotifyStatusRequest(const UpdateNotifyStatus& status, std::string& out) {
    // toJson throws when the status has no notification identifier set; the caller's string then
    // keeps its old text.
    writeRequest("UpdateNotifyStatusRequest", status.toJson(), out);
}

void Service::writeAlertContentRequest(const AlertContentRequestType& request, std::string& out) {
    writeRequest("AlertContentRequest", request.toJson(), out);
}

bool Service::readGetAlrtAlertDefinitionsResponse(const Json::Value& reply, AlrtAlertDefinitions& out) {
    return readMember(reply, "GetAlrtAlertDefinitionsResponse", out);
}

bool Service::readGetNlrtAlertDefinitionsResponse(const Json::Value& reply, NlrtAlertDefinitions& out) {
    return readMember(reply, "GetNlrtAlertDefinitionsResponse", out);
}

bool Service::readGetEcoAlertDefinitionsResponse(const Json::Value& reply, EcoAlertDefinitions& out) {
    return readMember(reply, "GetEcoAlertDefinitionsResponse", out);
}

bool Service::readAlertContentResponse(const Json::Value& reply, AlertContentResponseType& out) {
    return readMember(reply, "AlertContentResponse", out);
}

}  // namespace ACMobAlCatHttp
