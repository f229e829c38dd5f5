/*
 * Packs a rule name and an error text into a service request, whose dictionary becomes the JSON
 * body and whose reply is judged by the absence of an "error" member.
 */
#include "src/diagnostics/autolog/F2AutoLoggingErrorRequest.h"

#include "platform/foundation/Value.h"
#include "src/datacore/Json/F2JSONSerialization.h"

std::shared_ptr<F2AutoLoggingErrorRequest> F2AutoLoggingErrorRequest::initWithErrorText(const std::string& errorText,
                                                                                       const std::string& ruleExtension) {
    auto request = std::make_shared<F2AutoLoggingErrorRequest>();
    // Both members are always present and non-empty, since an empty argument is replaced by "..."
    // before the dictionary is built.
    request->setRequestDictionary(platform::Value::dictionary({{"triggerAlert", platform::Value::dictionary({
                                                                    {"alertName", ruleExtension.empty() ? "..." : ruleExtension},
                                                                    {"logContent", errorText.empty() ? "..." : errorText},
                                                                })}}));
    return request;
}

F2AutoLoggingErrorRequest::F2AutoLoggingErrorRequest() : F2ServiceRequest(kApplicationId) {}

bool F2AutoLoggingErrorRequest::isSuccessResponse(const platform::Value& response) const { return !response.contains("error"); }

// The same test as for success, so a reply that reports an error is not kept as a stored answer
// for later reports to fall back on.
bool F2AutoLoggingErrorRequest::canStoreOfflineResponse(const platform::Value& response) const { return !response.contains("error"); }

platform::Data F2AutoLoggingErrorRequest::requestData() const {
    // If the dictionary cannot be turned into JSON, the body is empty and no error is raised here.
    const std::string text = F2JSONSerialization::stdStringWithJSONObject(requestDictionary(), 0, nullptr).value_or(std::string());
    return platform::Data(text.begin(), text.end());
}

std::string F2AutoLoggingErrorRequest::suid() const {
    // The return value is copied while the lock is held, so a later setSuid cannot change what the
    // caller got.
    std::lock_guard lock(suidMutex_);
    return suid_;
}

void F2AutoLoggingErrorRequest::setSuid(const std::string& suid) {
    std::lock_guard lock(suidMutex_);
    suid_ = suid;
}
