#pragma once

#include <cstdint>
#include <memory>

#include "src/settings/Version/WJRequest.h"

// {"getWhatsNewSinceVersion": {"transportVersion": <integer>}}.
class WJGetWhatsNewSinceVersionRequest : public WJRequest,
                                         public std::enable_shared_from_this<WJGetWhatsNewSinceVersionRequest> {
public:
    static std::shared_ptr<WJGetWhatsNewSinceVersionRequest> create(std::int32_t version);

    std::shared_ptr<Response> createResponse() const override;
    Json::Value createRequestObject() const override;

    struct Passkey;
    WJGetWhatsNewSinceVersionRequest(const Passkey&, std::int32_t version);

protected:
    std::shared_ptr<const Request> self() const override { return shared_from_this(); }

private:
    const std::int32_t version_;
};
