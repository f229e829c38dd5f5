#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "src/dataservices/Request/F2ServiceRequest.h"

// The report of a rule that does not parse: {"triggerAlert": {"alertName": <rule name>,
// "logContent": <error text>}} to application 352 ("..." for a missing name or text). Every report
// shares the request key "F2AutoLoggingError".
class F2AutoLoggingErrorRequest : public F2ServiceRequest {
public:
    static constexpr std::int32_t kApplicationId = 352;
    static constexpr const char* kRequestKey = "F2AutoLoggingError";

    static std::shared_ptr<F2AutoLoggingErrorRequest> initWithErrorText(const std::string& errorText, const std::string& ruleExtension);
    F2AutoLoggingErrorRequest();

    std::string requestKey() const override { return kRequestKey; }
    // The body is the request's JSON text, not its key.
    platform::Data requestData() const override;
    // Both: the reply has no "error" member.
    bool isSuccessResponse(const platform::Value& response) const override;
    bool canStoreOfflineResponse(const platform::Value& response) const override;

    // Carried as every service request of this kind carries them; the engine sets neither.
    std::string suid() const;
    void setSuid(const std::string& suid);
    bool isAutoDownload() const { return autoDownload_.load(); }
    void setIsAutoDownload(bool autoDownload) { autoDownload_.store(autoDownload); }

private:
    mutable std::mutex suidMutex_;  // guards suid_
    std::string suid_;
    std::atomic<bool> autoDownload_{false};
};
