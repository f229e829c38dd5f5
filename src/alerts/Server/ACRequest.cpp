/*
 * Wraps the request's text for the transaction server and makes the matching ACResponse.
 */
#include "src/alerts/Server/ACRequest.h"

#include "src/alerts/Server/ACResponse.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

std::shared_ptr<Response> ACRequest::createResponse() const {
    // Works only on a request already owned by a shared_ptr; the constructor is public, so the
    // creator must see to that, for example with make_shared.
    return std::make_shared<ACResponse>(shared_from_this());
}

std::shared_ptr<const ServerRequest> ACRequest::getServerRequest(const std::string& serverType) const {
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    auto body = std::make_shared<ByteBuffer>(static_cast<int>(m_text.size()));
    body->put(m_text);
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), m_appId, body);
}
