/*
 * Asks for the compose settings with a constant JSON body, so two requests never differ in
 * content. A server type other than the transaction server's gets null instead of a request.
 */
#include "src/transport/Communication/Requests/MSG/MSGSettingsRequest.h"

#include <utility>

#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/transport/Communication/Responses/MSG/MSGSettingsResponse.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace {

// The blank before the closing brace is part of what the service expects byte for byte.
constexpr const char* kMsgSettingsBody = "{\"msgComposeSettings\":{} }";

}  // namespace

std::shared_ptr<MSGSettingsRequest> MSGSettingsRequest::create() {
    // The constructor is public, unlike in a class that forces its factory, but instances still
    // have to be held by a shared pointer: shared_from_this() below throws std::bad_weak_ptr
    // otherwise.
    return std::make_shared<MSGSettingsRequest>();
}

MSGSettingsRequest::MSGSettingsRequest() = default;

MSGSettingsRequest::~MSGSettingsRequest() = default;

std::shared_ptr<Response> MSGSettingsRequest::createResponse() const {
    return MSGSettingsResponse::create(shared_from_this());
}

std::shared_ptr<const ServerRequest> MSGSettingsRequest::getServerRequest(const std::string& serverType) const {
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    auto body = std::make_shared<ByteBuffer>(64);
    body->put(std::string(kMsgSettingsBody));
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), APP_ID, std::move(body));
}
