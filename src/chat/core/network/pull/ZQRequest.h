#pragma once

#include <memory>
#include <string>

#include "src/transport/appframe/Request.h"

class IZQRequestBuilder;
class IZQResponseParser;

// One chat request as a transaction of the gateway: never cached, never persistent, identical
// requests in flight are joined by the transaction manager.
class ZQRequest : public Request, public std::enable_shared_from_this<ZQRequest> {
public:
    // The first flag (cachable) is accepted and not kept.
    static std::shared_ptr<ZQRequest> create(std::shared_ptr<IZQRequestBuilder> builder,
                                             std::shared_ptr<IZQResponseParser> parser, bool cachable,
                                             bool background, bool once);
    ZQRequest(std::shared_ptr<IZQRequestBuilder> builder, std::shared_ptr<IZQResponseParser> parser, bool cachable,
              bool background, bool once);
    ~ZQRequest() override;

    std::shared_ptr<Response> createResponse() const override;
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    bool isCachable() const override { return false; }
    bool isBackground() const override { return background_; }

    bool isOnce() const { return once_; }
    const std::shared_ptr<IZQResponseParser>& parser() const { return parser_; }

private:
    std::shared_ptr<IZQRequestBuilder> builder_;
    std::shared_ptr<IZQResponseParser> parser_;
    bool background_;
    bool once_;
};
