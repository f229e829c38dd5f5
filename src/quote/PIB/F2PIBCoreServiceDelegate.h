#pragma once

#include <string>

#include "platform/foundation/Value.h"

// What the report-topics requests come back with: the object under the reply's success key, or a
// failure text (and for generating, the data requester's failure kind). Called on the requester's
// background queue.
class F2PIBCoreServiceDelegate {
public:
    virtual ~F2PIBCoreServiceDelegate() = default;
    virtual void didGetTopicsReponse(const platform::Value& response) = 0;
    virtual void didGetTopicDetailsResponse(const platform::Value& response) = 0;
    virtual void didGetGenerateAndSendReportReponse(const platform::Value& response) = 0;
    virtual void didGetGenerateAndSendReportErrorResponse(const platform::Value& response) = 0;
    virtual void didNotGetTopics(const std::string& failure) = 0;
    virtual void didNotGetTopicDetails(const std::string& failure) = 0;
    virtual void didNotGetGenerateAndSendReport(const std::string& failure, int failCode) = 0;
};
