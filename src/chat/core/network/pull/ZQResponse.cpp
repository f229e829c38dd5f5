/*
 * Parses the payload as soon as it is delivered and keeps the resulting command for the request
 * callback to queue.
 */
#include "src/chat/core/network/pull/ZQResponse.h"

#include "src/chat/core/network/pull/IZQResponseParser.h"
#include "src/chat/core/network/pull/ZQRequest.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"

ZQResponse::ZQResponse(std::shared_ptr<const ZQRequest> request, std::shared_ptr<IZQResponseParser> parser)
    : Response(std::move(request)), parser_(std::move(parser)) {}

ZQResponse::~ZQResponse() = default;

void ZQResponse::initWithPayload(const char* data, std::size_t length, const std::string& /*serverType*/) {
    ByteBuffer payload(0);
    if (length > 0) payload.putBytes(data, length);
    // An empty payload is parsed too, letting the parser decide what it means. If parsing throws,
    // command_ is left unchanged.
    command_ = parser_->parse(payload);
}
