#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"
#include "src/quote/PIB/F2PIBCoreServiceDelegate.h"

class F2PIBService;
class F2PIBServiceDelegate;
class F2PIBTopic;
class F2PIBTopicDetails;
class Security;

// One call to the report-topics service: turns its reply into topics, details or a token, or its
// failure into an error value, on the requester's queue, and hands the result to the caller's
// delegate on the main queue. Holds the caller's delegate, and the façade weakly.
class F2PIBCore : public F2PIBCoreServiceDelegate, public std::enable_shared_from_this<F2PIBCore> {
public:
    static constexpr const char* kErrorDomain = "kF2PIBCoreErrorDomain";
    static constexpr int kErrorCodeMailLimit = 1;
    static constexpr int kErrorCodeFailed = -1;
    static constexpr int kErrorCodeNotDelivered = -2;
    static constexpr const char* kNoTopics = "Error no topics available";
    static constexpr const char* kNoTopicDetails = "Error get topics return empty";
    static constexpr const char* kMailLimit = "PIB Exceeds MSG Limit";
    static constexpr const char* kRefusedDefault = "Report generation failed";
    static constexpr const char* kFailedDefault = "Report Generation Failed";

    static std::shared_ptr<F2PIBCore> initWithSecurity(std::shared_ptr<Security> security, std::weak_ptr<F2PIBService> service,
                                                      std::shared_ptr<F2PIBServiceDelegate> delegate);
    F2PIBCore(std::shared_ptr<Security> security, std::weak_ptr<F2PIBService> service,
              std::shared_ptr<F2PIBServiceDelegate> delegate);

    const std::shared_ptr<Security>& security() const { return security_; }
    std::shared_ptr<F2PIBService> service() const { return service_.lock(); }
    const std::shared_ptr<F2PIBServiceDelegate>& delegate() const { return delegate_; }

    // Elements that are no objects are skipped; missing texts are empty, missing flags false.
    static std::vector<std::shared_ptr<F2PIBTopic>> topicsFromArray(const platform::Value& array);
    // The details' records are kept only when they are an array.
    static std::vector<std::shared_ptr<F2PIBTopicDetails>> detailsFromArray(const platform::Value& array);
    static platform::Error errorWithCode(int code, const std::string& description);

    void didGetTopicsReponse(const platform::Value& response) override;
    void didGetTopicDetailsResponse(const platform::Value& response) override;
    void didGetGenerateAndSendReportReponse(const platform::Value& response) override;
    void didGetGenerateAndSendReportErrorResponse(const platform::Value& response) override;
    void didNotGetTopics(const std::string& failure) override;
    void didNotGetTopicDetails(const std::string& failure) override;
    void didNotGetGenerateAndSendReport(const std::string& failure, int failCode) override;

private:
    void reportFailure(int code, const std::string& text);

    std::shared_ptr<Security> security_;
    std::weak_ptr<F2PIBService> service_;
    std::shared_ptr<F2PIBServiceDelegate> delegate_;
};
