#include "src/diagnostics/autolog/F2AutoLoggingErrorRequest.h"

#include "platform/foundation/Value.h"

std::shared_ptr<F2AutoLoggingErrorRequest> F2AutoLoggingErrorRequest::initWithErrorText(const std::string& errorText,
                                                                                       const std::string& ruleExtension) {
    auto request = std::make_shared<F2AutoLoggingErrorRequest>();
    request->setRequestDictionary(platform::Value::dictionary({{"triggerAlert", platform::Value::dictionary({
                                                                    {"alertName", ruleExtension.empty() ? "..." : ruleExtension},
                                                                    {"logContent", errorText.empty() ? "..." : errorText},
                                                                })}}));
    return request;
}

F2AutoLoggingErrorRequest::F2AutoLoggingErrorRequest() : F2ServiceRequest(kApplicationId) {}

bool F2AutoLoggingErrorRequest::isSuccessResponse(const platform::Value& response) const { return !response.contains("error"); }

bool F2AutoLoggingErrorRequest::canStoreOfflineResponse(const platform::Value& response) const { return !response.contains("error"); }
