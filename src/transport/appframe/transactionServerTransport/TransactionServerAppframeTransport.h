#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "src/transport/appframe/TransportInterface.h"

class TarvoTransport;
class TransactionServerRequest;
class TransactionResult;

// The transaction layer over the gateway transport: requests go out as gateway frames on their
// server request's application id (flag "once" when the server request asks for it), replies and
// failures come back to the transaction manager registered under "TrSv".
//
// A request's identity text is its getCachedRequestString("TrSv") when that is not empty, else
// its body as text (then remembered in the request); its key is "<appId>|" and the identity text.
//
// Failures reported to the manager (code -1 unless the gateway names its own):
//   no gateway transport, or transport code 1   "Not connected", a connection error;
//   transport code 3 (an error frame, request type 158)  the gateway's own text, and the gateway's
//       own code when the text begins with one ("<code>|<message>");
//   any other transport code (2: timed out)     "Timed out".
//
// Keeps no mutable state of its own: the gateway transport is held weakly and fixed at
// construction, and the callbacks of a send refer to the manager only through the server type, so
// a reply after log-off (managers deleted) is dropped and never touches this object.
class TransactionServerAppframeTransport : public TransportInterface {
public:
    // The gateway transport is not owned; an empty or expired one fails every send at once.
    explicit TransactionServerAppframeTransport(std::weak_ptr<TarvoTransport> transport);
    ~TransactionServerAppframeTransport() override;

    using TransportInterface::getServerRequest;

    void send(std::shared_ptr<Request> request) const override;
    std::string getSerialisedRequest(std::shared_ptr<const Request> request) const override;
    std::shared_ptr<const ByteBuffer> getSerialisedRequestBlob(std::shared_ptr<const Request> request) const override;
    std::string getRequestKey(std::shared_ptr<const Request> request) const override;
    // The remembered server request for "TrSv", else the request's own, then remembered. Raises
    // KXInvalidArgumentException when it is not a gateway server request.
    std::shared_ptr<const ServerRequest> getServerRequest(std::shared_ptr<const Request> request) const override;
    void initResponseWithPayload(std::shared_ptr<Response> response, const void* data,
                                 std::size_t length) const override;
    // "<appId>" or "<appId>|ONCE|YES".
    std::string getPersistentServerRequestData(std::shared_ptr<const Request> request) const override;
    // Rebuilds a server request from a body and the data above (application id 0 when the data is
    // empty; a key without a value ends the reading).
    std::shared_ptr<const ServerRequest> getServerRequest(std::shared_ptr<const Request> request,
                                                          std::shared_ptr<const ByteBuffer> body,
                                                          const std::string& persistentData) const override;

    // The gateway transport it sends over; empty when that has gone.
    std::shared_ptr<TarvoTransport> gatewayTransport() const { return transport_.lock(); }

    // The failure result the transport reports for a gateway failure `code` (1 not delivered,
    // 2 timed out, 3 error frame with `payload` the gateway's reply) of `request`.
    static std::shared_ptr<TransactionResult> failureResult(std::shared_ptr<Request> request, int code,
                                                            const std::string& payload);

private:
    std::shared_ptr<const TransactionServerRequest> gatewayServerRequest(const std::shared_ptr<const Request>& request) const;

    const std::weak_ptr<TarvoTransport> transport_;
};
