#include "src/transport/Communication/Requests/MSG9/SetMsg9Request.h"

#include <utility>

#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/transport/Communication/Responses/GenericResponse.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

std::shared_ptr<SetMsg9Request> SetMsg9Request::create(const std::string& greeting) {
    return std::make_shared<SetMsg9Request>(greeting);
}

SetMsg9Request::SetMsg9Request(std::string greeting) : greeting_(std::move(greeting)) {}

SetMsg9Request::~SetMsg9Request() = default;

std::shared_ptr<Response> SetMsg9Request::createResponse() const {
    return GenericResponse::create(shared_from_this());
}

std::shared_ptr<const ServerRequest> SetMsg9Request::getServerRequest(const std::string& serverType) const {
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    auto body = TransactionServerRequest::createByteBuffer(SETTING_CODE);
    body->putLengthPrepended(greeting_, "|").put('|');
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), APP_ID, std::move(body));
}
