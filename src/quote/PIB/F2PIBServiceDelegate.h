#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"

class F2PIBService;
class F2PIBTopic;
class F2PIBTopicDetails;
class Security;

// The answers of the report-topics service, each on the main thread and at most once per reply (a
// topics call may be answered twice: a kept reply, then the live one). `service` is the façade
// that took the call, or null once it is gone.
class F2PIBServiceDelegate {
public:
    virtual ~F2PIBServiceDelegate() = default;
    virtual void pibServiceDidGetTopics(const std::shared_ptr<F2PIBService>& service,
                                        const std::vector<std::shared_ptr<F2PIBTopic>>& topics,
                                        const std::shared_ptr<Security>& security) = 0;
    virtual void pibServiceDidUpdateTopicDetails(const std::shared_ptr<F2PIBService>& service,
                                                 const std::vector<std::shared_ptr<F2PIBTopicDetails>>& details,
                                                 const std::shared_ptr<Security>& security) = 0;
    // Any failure of any call: domain "kF2PIBCoreErrorDomain", code 1 (over the mail limit), -1
    // (the service or its reply failed) or -2 (the request did not get through).
    virtual void pibServiceDidFinishWithError(const std::shared_ptr<F2PIBService>& service, const platform::Error& error,
                                              const std::shared_ptr<Security>& security) = 0;
    // The service accepted the report and will mail it under this token.
    virtual void pibServiceDidGenerateReportForSecurity(const std::shared_ptr<F2PIBService>& service,
                                                        const std::shared_ptr<Security>& security,
                                                        const std::string& token) {
        (void)service;
        (void)security;
        (void)token;
    }
};
