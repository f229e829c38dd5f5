#pragma once

#include <string>

namespace Json {
class Value;
}

namespace ACMobAlCatHttp {

class AlertContentRequestType;
class AlertContentResponseType;
class AlrtAlertDefinitions;
class EcoAlertDefinitions;
class NlrtAlertDefinitions;
class UpdateNotifyStatus;

// Writes the alert service's requests (compact JSON: members in byte order, a final newline) and
// reads its replies. A reader answers false, leaving the target untouched, when the reply lacks
// its member; one that finds it may still throw the messages' reading errors.
class Service {
public:
    static void writeGetAlertDefinitions(const std::string& application, std::string& out);
    static void writeUpdateNotifyStatusRequest(const UpdateNotifyStatus& status, std::string& out);
    static void writeAlertContentRequest(const AlertContentRequestType& request, std::string& out);

    static bool readGetAlrtAlertDefinitionsResponse(const Json::Value& reply, AlrtAlertDefinitions& out);
    static bool readGetNlrtAlertDefinitionsResponse(const Json::Value& reply, NlrtAlertDefinitions& out);
    static bool readGetEcoAlertDefinitionsResponse(const Json::Value& reply, EcoAlertDefinitions& out);
    static bool readAlertContentResponse(const Json::Value& reply, AlertContentResponseType& out);
};

}  // namespace ACMobAlCatHttp
