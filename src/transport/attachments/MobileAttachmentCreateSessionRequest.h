#pragma once

#include <memory>
#include <string>

#include "src/transport/appframe/Request.h"

// Opens a download session of the attachment service (application 12345) for the user's
// research documents. The body is a JSON service request; the answer, a
// MobileAttachmentCreateSessionResponse, carries the session id and the download location.
class MobileAttachmentCreateSessionRequest : public Request,
                                             public std::enable_shared_from_this<MobileAttachmentCreateSessionRequest> {
public:
    static constexpr int APP_ID = 12345;
    // The attachment service's id within the JSON service envelope.
    static constexpr int SERVICE_ID = 65829;

    static std::shared_ptr<MobileAttachmentCreateSessionRequest> create(int uuid, const std::string& deviceId);
    ~MobileAttachmentCreateSessionRequest() override;

    std::shared_ptr<Response> createResponse() const override;
    // The compact JSON body (keys in ascending order, a line feed at the end) on application
    // 12345; empty for a server type other than the gateway's.
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    bool isCachable() const override { return false; }
    int cacheRefreshTime() const override { return 0; }

    int uuid() const { return mUuid; }
    const std::string& deviceId() const { return mDeviceId; }

private:
    MobileAttachmentCreateSessionRequest(int uuid, std::string deviceId);

    int mUuid;
    std::string mDeviceId;
};
