#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/Response.h"

class ByteBuffer;

// One service-desk transaction on application 140: its '|' request text (the function id first)
// and the raw reply bytes. Views and look-ups may be answered from the response cache within the
// second (refresh time 0); actions that change a ticket are never cachable, so a second note or
// decision is always sent.
class F2SdskTransactionRequest : public Request, public std::enable_shared_from_this<F2SdskTransactionRequest> {
public:
    static constexpr int kApplicationId = 140;

    static std::shared_ptr<F2SdskTransactionRequest> create(std::int32_t sdskNumber, bool cachable = true);

    // The request text; empty until the transaction hands it over.
    void setRequestText(std::shared_ptr<const ByteBuffer> text) { requestText_ = std::move(text); }
    const std::shared_ptr<const ByteBuffer>& requestText() const { return requestText_; }
    std::int32_t sdskNumber() const { return sdskNumber_; }

    std::shared_ptr<Response> createResponse() const override;
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    bool isCachable() const override { return cachable_; }
    int cacheRefreshTime() const override { return 0; }

private:
    F2SdskTransactionRequest(std::int32_t sdskNumber, bool cachable) : sdskNumber_(sdskNumber), cachable_(cachable) {}

    std::shared_ptr<const ByteBuffer> requestText_;
    std::int32_t sdskNumber_;
    bool cachable_;
};

// The reply of a service-desk transaction: a private copy of its bytes, not interpreted here.
class F2SdskTransactionResponse : public Response {
public:
    static std::shared_ptr<F2SdskTransactionResponse> create(std::shared_ptr<const Request> request);
    explicit F2SdskTransactionResponse(std::shared_ptr<const Request> request) : Response(std::move(request)) {}

    // No bytes: BackendErrorException -1 "No response from server"; a request of another kind (or
    // none): -3 "Bad response".
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;

    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};
