#pragma once

#include <memory>
#include <string>

#include "src/transport/appframe/Request.h"

// Publishes the user's own MSG9 greeting (application 155, setting code 63); answered by a
// status-only reply.
class SetMsg9Request : public Request, public std::enable_shared_from_this<SetMsg9Request> {
public:
    static constexpr int APP_ID = 155;
    static constexpr int SETTING_CODE = 63;

    static std::shared_ptr<SetMsg9Request> create(const std::string& greeting);

    explicit SetMsg9Request(std::string greeting);
    ~SetMsg9Request() override;

    std::shared_ptr<Response> createResponse() const override;
    // Served for "TrSv" only.
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    bool isCachable() const override { return false; }
    int cacheRefreshTime() const override { return 0; }

    const std::string& greeting() const { return greeting_; }

private:
    std::string greeting_;
};
