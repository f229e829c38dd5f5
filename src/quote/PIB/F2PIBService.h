#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class F2PIBServiceDelegate;
class F2PIBTopicDetails;
class Security;

// The security report's service as the rest of the system holds it: list the topics of a
// security, fetch topic details, and have the report generated and mailed. Answers reach the
// delegate (held until its call has answered) on the main thread.
class F2PIBService {
public:
    virtual ~F2PIBService() = default;
    virtual void fetchTopicsForSecurity(const std::shared_ptr<Security>& security, bool userTemplate,
                                        std::shared_ptr<F2PIBServiceDelegate> delegate) = 0;
    virtual void fetchTopicsDetailsForSecurity(const std::shared_ptr<Security>& security,
                                               const std::optional<std::string>& ticker,
                                               const std::optional<std::string>& exchange,
                                               const std::vector<std::string>& topics,
                                               std::shared_ptr<F2PIBServiceDelegate> delegate) = 0;
    virtual void generateReportForSecurity(const std::shared_ptr<Security>& security,
                                           const std::vector<std::shared_ptr<F2PIBTopicDetails>>& topicDetails,
                                           std::shared_ptr<F2PIBServiceDelegate> delegate) = 0;
};
