/*
 * Turns the stored update text into a transaction for the gateway and supplies the object that
 * checks its reply.
 */
#include "src/alerts/DataLayer/UpdateUnknownAlertServerRequest.h"

#include "src/alerts/DataLayer/UpdateUnknownServerResponse.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace DurirUzidido::DataLayer {

std::shared_ptr<UpdateUnknownAlertServerRequest> UpdateUnknownAlertServerRequest::create(const std::string& text) {
    // The constructor is private, so make_shared can't reach it. Creating through here also
    // ensures a shared_ptr owns the request, which shared_from_this() below depends on.
    return std::shared_ptr<UpdateUnknownAlertServerRequest>(new UpdateUnknownAlertServerRequest(text));
}

std::shared_ptr<Response> UpdateUnknownAlertServerRequest::createResponse() const {
    return std::make_shared<UpdateUnknownServerResponse>(shared_from_this());
}

std::shared_ptr<const ServerRequest> UpdateUnknownAlertServerRequest::getServerRequest(const std::string& serverType) const {
    // Null tells the caller that this request has no form for that server type.
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    auto body = std::make_shared<ByteBuffer>(static_cast<int>(m_text.size()));
    body->put(m_text);
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), m_appId, body);
}

}  // namespace DurirUzidido::DataLayer
