#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/transport/appframe/Request.h"

namespace DurirUzidido::DataLayer {

// The status update of an alert that is not in the store: the request text alone as the body on
// application id 349, persistent (kept by the transaction manager until it has gone out), never
// cached.
class UpdateUnknownAlertServerRequest : public Request,
                                        public std::enable_shared_from_this<UpdateUnknownAlertServerRequest> {
public:
    static std::shared_ptr<UpdateUnknownAlertServerRequest> create(const std::string& text);

    std::shared_ptr<Response> createResponse() const override;
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    bool isCachable() const override { return false; }
    int cacheRefreshTime() const override { return -1; }
    bool isPersistent() const override { return true; }
    bool responseObjectMemoryCachable() const override { return false; }

    const std::string& GetText() const { return m_text; }

private:
    explicit UpdateUnknownAlertServerRequest(std::string text) : m_text(std::move(text)) {}
    const std::int32_t m_appId = 349;
    const std::string m_text;
};

}  // namespace DurirUzidido::DataLayer
