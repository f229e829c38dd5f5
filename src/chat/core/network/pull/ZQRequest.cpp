/*
 * Adapts a builder and parser pair to the transaction layer: the builder supplies the outgoing
 * body and application id, and the parser goes to the response that will read the reply. Both
 * outgoing and incoming objects receive a shared pointer to this request, so it must itself be
 * owned by a shared pointer, as create arranges.
 */
#include "src/chat/core/network/pull/ZQRequest.h"

#include "src/chat/core/network/pull/IZQRequestBuilder.h"
#include "src/chat/core/network/pull/ZQResponse.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

std::shared_ptr<ZQRequest> ZQRequest::create(std::shared_ptr<IZQRequestBuilder> builder,
                                             std::shared_ptr<IZQResponseParser> parser, bool cachable,
                                             bool background, bool once) {
    return std::make_shared<ZQRequest>(std::move(builder), std::move(parser), cachable, background, once);
}

ZQRequest::ZQRequest(std::shared_ptr<IZQRequestBuilder> builder, std::shared_ptr<IZQResponseParser> parser,
                     bool /*cachable*/, bool background, bool once)
    : builder_(std::move(builder)), parser_(std::move(parser)), background_(background), once_(once) {}

ZQRequest::~ZQRequest() = default;

std::shared_ptr<Response> ZQRequest::createResponse() const {
    return std::make_shared<ZQResponse>(shared_from_this(), parser_);
}

std::shared_ptr<const ServerRequest> ZQRequest::getServerRequest(const std::string& serverType) const {
    // A null result is the answer for any server type other than the transaction server.
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    // Each call builds the body afresh in its own buffer, so the builder may run more than once
    // and must be able to repeat its output.
    auto body = std::make_shared<ByteBuffer>(64);
    builder_->build(*body);
    if (once_)
        return TransactionServerRequest::createOnceTransactionServerRequest(shared_from_this(), builder_->getAppId(),
                                                                            body);
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), builder_->getAppId(), body);
}
