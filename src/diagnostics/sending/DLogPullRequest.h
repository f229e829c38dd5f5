#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/transport/appframe/Request.h"

// One log file (or the device description) for the log service, application 160. Body:
//     "1" | or "0" | requester |, then "iOS" | appVersion | log type |
//     [device type | device model | OS version | appVersion |]   (crash logs, log type 2 only)
//     content                                                     (as stored, nothing escaped)
// Log type: 2 crashes, 3 device description, 1 any other category.
class DLogPullRequest : public Request, public std::enable_shared_from_this<DLogPullRequest> {
public:
    static constexpr int APP_ID = 160;
    static constexpr const char* DLOGPULL_CLIENT_NAME = "iOS";

    static std::shared_ptr<DLogPullRequest> create(const std::string& identifier, int category,
                                                   const std::string& content, const std::string& appVersion,
                                                   const std::string& deviceType, const std::string& deviceModel,
                                                   const std::string& osVersion);

    std::shared_ptr<Response> createResponse() const override;
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    // Uploads are never served from or kept in the response cache: the cache would hold a second
    // copy of the logs that the log files' own limits and wipes do not reach.
    bool isCachable() const override { return false; }
    bool responseObjectMemoryCachable() const override { return false; }

    void setRequesterUuid(std::int32_t requester) { requesterUuid_ = requester; }
    std::int32_t requesterUuid() const { return requesterUuid_; }
    const std::string& identifier() const { return identifier_; }
    int category() const { return category_; }
    const std::string& content() const { return content_; }
    int logType() const;
    std::string body() const;

    struct Passkey;
    DLogPullRequest(const Passkey&, std::string identifier, int category, std::string content, std::string appVersion,
                    std::string deviceType, std::string deviceModel, std::string osVersion);

private:
    const std::string identifier_;
    const int category_;
    const std::string content_;
    const std::string appVersion_;
    const std::string deviceType_;
    const std::string deviceModel_;
    const std::string osVersion_;
    std::int32_t requesterUuid_ = -1;
};
