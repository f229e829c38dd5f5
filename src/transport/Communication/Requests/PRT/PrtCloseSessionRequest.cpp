#include "src/transport/Communication/Requests/PRT/PrtCloseSessionRequest.h"

#include <utility>

#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/transport/Communication/Responses/GenericResponse.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

std::shared_ptr<PrtCloseSessionRequest> PrtCloseSessionRequest::create(const std::string& sessionId) {
    return std::shared_ptr<PrtCloseSessionRequest>(new PrtCloseSessionRequest(sessionId));
}

PrtCloseSessionRequest::PrtCloseSessionRequest(std::string sessionId) : mSessionId(std::move(sessionId)) {}

PrtCloseSessionRequest::~PrtCloseSessionRequest() = default;

std::shared_ptr<Response> PrtCloseSessionRequest::createResponse() const {
    return GenericResponse::create(shared_from_this());
}

std::shared_ptr<const ServerRequest> PrtCloseSessionRequest::getServerRequest(const std::string& serverType) const {
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    // The counted session id is the last field: the service reads it by its length, so no
    // separator follows it.
    auto body = TransactionServerRequest::createByteBuffer(101);
    body->put("sessionId|").putLengthPrepended(mSessionId, "|");
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), APP_ID, body);
}
