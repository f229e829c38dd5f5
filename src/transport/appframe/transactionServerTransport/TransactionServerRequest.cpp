/*
 * Holds what one gateway frame needs, fixed at construction: application id, once flag and body.
 * The two factory methods differ only in the flag they pass, and the transport reads the values
 * back when it sends, builds keys or stores the request.
 */
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

#include <utility>

#include "src/foundation/kxcpplib/ByteBuffer.h"

std::shared_ptr<TransactionServerRequest> TransactionServerRequest::createTransactionServerRequest(
    std::shared_ptr<const Request> request, int appId, std::shared_ptr<const ByteBuffer> body) {
    return std::make_shared<TransactionServerRequest>(std::move(request), appId, false, std::move(body));
}

std::shared_ptr<TransactionServerRequest> TransactionServerRequest::createOnceTransactionServerRequest(
    std::shared_ptr<const Request> request, int appId, std::shared_ptr<const ByteBuffer> body) {
    return std::make_shared<TransactionServerRequest>(std::move(request), appId, true, std::move(body));
}

std::shared_ptr<ByteBuffer> TransactionServerRequest::createByteBuffer(int first) {
    auto buffer = std::make_shared<ByteBuffer>(64);
    // For 34 the buffer holds "34|"; it is returned modifiable so that the caller can append
    // further fields.
    buffer->put(first).put('|');
    return buffer;
}

TransactionServerRequest::TransactionServerRequest(std::shared_ptr<const Request> request, int appId, bool once,
                                                   std::shared_ptr<const ByteBuffer> body)
    : ServerRequest(std::move(request)),
      appId_(appId),
      once_(once),
      body_(body ? std::move(body) : std::make_shared<const ByteBuffer>(0)) {}

TransactionServerRequest::~TransactionServerRequest() = default;

// Hands out the shared buffer itself, not a copy.
std::shared_ptr<const ByteBuffer> TransactionServerRequest::serialise() const {
    return body_;
}

int TransactionServerRequest::getAppId() const {
    return appId_;
}

bool TransactionServerRequest::flagOnce() const {
    return once_;
}
