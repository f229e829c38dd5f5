/*
 * Carries the request text to the gateway and the raw reply back. The request wraps its text in a
 * server request for application 140 and makes the response object, which checks the payload and
 * then copies it.
 */
#include "src/servicedesk/F2SdskTransactionRequest.h"

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

// The constructor is private, so make_shared cannot be used. The shared_ptr is needed because the
// methods below call shared_from_this.
std::shared_ptr<F2SdskTransactionRequest> F2SdskTransactionRequest::create(std::int32_t sdskNumber, bool cachable) {
    return std::shared_ptr<F2SdskTransactionRequest>(new F2SdskTransactionRequest(sdskNumber, cachable));
}

std::shared_ptr<Response> F2SdskTransactionRequest::createResponse() const {
    return F2SdskTransactionResponse::create(shared_from_this());
}

std::shared_ptr<const ServerRequest> F2SdskTransactionRequest::getServerRequest(const std::string& serverType) const {
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    // Before setRequestText has run, an empty buffer is sent in place of a null pointer.
    auto text = requestText_ ? requestText_ : std::make_shared<const ByteBuffer>(0);
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), kApplicationId, std::move(text));
}

std::shared_ptr<F2SdskTransactionResponse> F2SdskTransactionResponse::create(std::shared_ptr<const Request> request) {
    return std::make_shared<F2SdskTransactionResponse>(std::move(request));
}

// Both checks come before the copy, so a refused payload leaves bytes_ as it was. The copy goes by
// length and keeps zero bytes inside the reply.
void F2SdskTransactionResponse::initWithPayload(const char* data, std::size_t length, const std::string&) {
    if (!data || length == 0) throw BackendErrorException(-1, "No response from server");
    if (!std::dynamic_pointer_cast<const F2SdskTransactionRequest>(getRequest())) throw BackendErrorException(-3, "Bad response");
    bytes_.assign(data, length);
}
