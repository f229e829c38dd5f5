/*
 * Hands the payload to a QuoteTransResponse that lives only for the call and writes into this
 * object by reference.
 */
#include "src/quote/API/QuoteResponse.h"

#include <utility>

#include "src/quote/API/QuoteTransResponse.h"

QuoteResponse::QuoteResponse(std::shared_ptr<const Request> request) : Response(std::move(request)) {}

QuoteResponse::~QuoteResponse() = default;

void QuoteResponse::initWithPayload(const char* data, std::size_t length, const std::string&) {
    QuoteTransResponse reader(*this);
    reader.initWithPayload(data, length);
}
