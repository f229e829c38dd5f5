/*
 * Describes the request that asks the service to generate a report and mail it, with the keys by
 * which F2PIBCoreService sorts the reply into a token or a refusal.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/dataservices/Request/F2ServiceRequest.h"

class F2PIBTopicDetails;

// {"generateAndSendReportRequest":{"parseKey":K,"topicDetails":[{"topicId","title"[,"topicRecord"]},...]}};
// live only. A success holds "generateAndSendReportResponse" or "errorResponse"; nothing is kept.
class F2PIBGenerateAndSendReportRequest : public F2ServiceRequest {
public:
    static constexpr const char* kRequestKey = "generateAndSendReportRequest";
    static constexpr const char* kReplyKey = "generateAndSendReportResponse";
    static constexpr const char* kErrorReplyKey = "errorResponse";

    static std::shared_ptr<F2PIBGenerateAndSendReportRequest> create();
    F2PIBGenerateAndSendReportRequest();

    // Fills in the body, so it has to run after create() and before the request is sent.
    void prepareF2PIBGenerateAndSendReportRequest(const std::string& parseKey,
                                                  const std::vector<std::shared_ptr<F2PIBTopicDetails>>& topicDetails);

    // A refusal has to pass as a success too: only then does it reach the reply callback with its
    // code and description.
    bool isSuccessResponse(const platform::Value& response) const override;
    // A stored reply would hand out an old token as if a new report had been requested.
    bool canStoreOfflineResponse(const platform::Value&) const override { return false; }
    std::string className() const override { return "F2PIBGenerateAndSendReportRequest"; }
};
