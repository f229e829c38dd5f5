/*
 * Builds the directory's privilege query, whose body is the same for every user and server type,
 * and pairs it with its response class. Both get a shared pointer to the request, so a shared
 * pointer must own it, which create() ensures because the constructor is private.
 */
#include "src/transport/Communication/Requests/FON/FonPrivilegeRequest.h"

#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/transport/Communication/Responses/FON/FonPrivilegeResponse.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

std::shared_ptr<FonPrivilegeRequest> FonPrivilegeRequest::create() {
    return std::shared_ptr<FonPrivilegeRequest>(new FonPrivilegeRequest());
}

FonPrivilegeRequest::FonPrivilegeRequest() = default;

FonPrivilegeRequest::~FonPrivilegeRequest() = default;

std::shared_ptr<Response> FonPrivilegeRequest::createResponse() const {
    return FonPrivilegeResponse::create(shared_from_this());
}

std::shared_ptr<const ServerRequest> FonPrivilegeRequest::getServerRequest(const std::string& /*serverType*/) const {
    // The directory's privilege check is its function 4, with no argument but the 0.
    auto body = std::make_shared<ByteBuffer>(3);
    body->put(4).put('|').put(0);
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), APP_ID, body);
}
