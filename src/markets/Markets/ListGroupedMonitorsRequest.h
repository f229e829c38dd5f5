#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/Response.h"

// One view of the grouped-monitors reply. Only viewKey, name and displayName are used; the rest is
// carried as it came.
struct ViewInfo {
    std::string viewKey;
    std::int32_t extraNumber = 0;
    std::string name;
    bool extraFlag = false;
    std::string extraText;
    std::string displayName;
    std::string otherText;
    std::vector<std::uint8_t> extraBytes;
};

struct ViewGroup {
    std::string name;
    std::vector<std::shared_ptr<ViewInfo>> views;
};

// The market monitors as groups of view-library views (function 8 on application 117): the body is
// "8|<device model>"; the reply "<status>|" (or "<status>|<message>|") then the groups in
// big-endian binary. A stored reply stays fresh for an hour. docs/markets.md.
class ListGroupedMonitorsRequest : public Request, public std::enable_shared_from_this<ListGroupedMonitorsRequest> {
public:
    static constexpr int kFunctionId = 8;

    static std::shared_ptr<ListGroupedMonitorsRequest> create(int appId, std::string deviceModel);

    int appId() const { return m_appId; }
    const std::string& deviceModel() const { return m_deviceModel; }
    std::string body() const;

    std::shared_ptr<Response> createResponse() const override;
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    int cacheRefreshTime() const override { return 3600; }

private:
    ListGroupedMonitorsRequest(int appId, std::string deviceModel);
    int m_appId;
    std::string m_deviceModel;
};

// Reads the reply whole or not at all: groups read before a failure are dropped. No count of the
// reply reserves memory; a negative byte count reads no bytes.
class ListGroupedMonitorsResponse : public Response {
public:
    static std::shared_ptr<ListGroupedMonitorsResponse> create(std::shared_ptr<const Request> request);
    explicit ListGroupedMonitorsResponse(std::shared_ptr<const Request> request);

    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;

    std::vector<std::shared_ptr<ViewGroup>> groups;
};
