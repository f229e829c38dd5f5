/*
 * Builds the mark-as-read body for the transaction server and checks the reply against one exact
 * text. `getServerRequest` wraps what `bodyText` writes, and `createResponse` ties a new response
 * to this request, whose `initWithPayload` then returns quietly or throws.
 */
#include "src/news/news/MarkStoryAsReadRequest.h"

#include <json/json.h>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

std::shared_ptr<MarkStoryAsReadRequest> MarkStoryAsReadRequest::create(const std::string& suid) {
    return std::shared_ptr<MarkStoryAsReadRequest>(new MarkStoryAsReadRequest(suid));
}

std::string MarkStoryAsReadRequest::bodyText() const {
    Json::Value body(Json::objectValue);
    body["markAsReadRequest"]["suid"] = suid_;
    Json::StreamWriterBuilder writer;
    // Empty indentation gives one line without spaces: the id A1 becomes
    // {"markAsReadRequest":{"suid":"A1"}}.
    writer["indentation"] = "";
    return Json::writeString(writer, body);
}

std::shared_ptr<Response> MarkStoryAsReadRequest::createResponse() const {
    return std::make_shared<MarkStoryAsReadResponse>(shared_from_this());
}

std::shared_ptr<const ServerRequest> MarkStoryAsReadRequest::getServerRequest(const std::string& serverType) const {
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    auto body = std::make_shared<ByteBuffer>(64);
    body->put(bodyText());
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), APP_ID, body);
}

void MarkStoryAsReadResponse::initWithPayload(const char* data, std::size_t length, const std::string&) {
    if (!data || length == 0) throw BackendErrorException(-1, "No response from server");
    // Compared byte for byte, not parsed, so a reply with an added space or an extra member is
    // refused too.
    if (std::string_view(data, length) != "{\"markAsReadResponse\":{}}") {
        throw BackendErrorException(-1, "Unexpected response from server");
    }
}
