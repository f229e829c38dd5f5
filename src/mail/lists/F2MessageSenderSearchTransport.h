#pragma once

#include <memory>

#include "src/mail/lists/F2MessageSearchFetcher.h"

namespace Tarvo {
class Sender;
}

// The server search over the session's sender: a connection error (nothing delivered: no
// transport, not logged in, connection lost) is "not ready", so the search goes again once the
// transport runs; readiness follows the transport's running state.
class F2MessageSenderSearchTransport : public F2MessageSearchTransport {
public:
    explicit F2MessageSenderSearchTransport(std::shared_ptr<Tarvo::Sender> sender) : sender_(std::move(sender)) {}
    void sendRequest(std::int32_t applicationId, const std::string& text, std::function<void(const Json::Value& reply)> onReply,
                     std::function<void(Error error)> onError) override;
    bool isReadyForRequests() const override;
    std::shared_ptr<void> observeReadyForRequests(std::function<void()> changed) override;

private:
    const std::shared_ptr<Tarvo::Sender> sender_;
};
