#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class F2DataRequester;
class F2ServiceRequest;
class F2PIBCoreServiceDelegate;
class F2PIBTopicDetails;
class KXATarvoManager;
class TarvoTransport;

// Sends the report-topics requests through a data requester and sorts each outcome into a reply
// object or a failure text for its delegate. The delegate is held until its call has answered.
// Thread-safe.
class F2PIBCoreService {
public:
    static constexpr const char* kTopicsFailure = "Error response from PIB service";
    static constexpr const char* kTopicDetailsFailure = "Could not get topic metadata";
    static constexpr const char* kGenerateFailure = "Network connection was lost";

    // The session's requester for this service (its offline copies live with the user's).
    static std::shared_ptr<F2DataRequester> makeDataRequester(std::shared_ptr<TarvoTransport> transport,
                                                              const std::shared_ptr<KXATarvoManager>& tarvoManager);

    explicit F2PIBCoreService(std::shared_ptr<F2DataRequester> requester);

    void requestTopicsForSecurity(const std::string& parseKey, bool fetchUserTemplate,
                                  std::shared_ptr<F2PIBCoreServiceDelegate> delegate);
    void requestTopicDetailsForSecurity(const std::string& parseKey, const std::optional<std::string>& ticker,
                                        const std::optional<std::string>& exchange, const std::vector<std::string>& topicIds,
                                        std::shared_ptr<F2PIBCoreServiceDelegate> delegate);
    void generateAndSendReportForSecurity(const std::string& parseKey,
                                          const std::vector<std::shared_ptr<F2PIBTopicDetails>>& topicDetails,
                                          std::shared_ptr<F2PIBCoreServiceDelegate> delegate);

    const std::shared_ptr<F2DataRequester>& dataRequester() const { return requester_; }

private:
    // Runs the request; without a requester it fails as undelivered.
    void send(const std::shared_ptr<F2ServiceRequest>& request, std::function<void(const platform::Value& response)> reply,
              std::function<void(int failCode)> failure);

    std::shared_ptr<F2DataRequester> requester_;
};
