/*
 * Builds the query for one directory profile and pairs it with its response class. The person's
 * number and the lookup kind are stored at creation and sent as given, with no check that the kind
 * is a known one.
 */
#include "src/transport/Communication/Requests/FON/FonProfileRequest.h"

#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/transport/Communication/Responses/FON/FonProfileResponse.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

std::shared_ptr<FonProfileRequest> FonProfileRequest::create(long long personId, int lookupKind) {
    return std::shared_ptr<FonProfileRequest>(new FonProfileRequest(personId, lookupKind));
}

FonProfileRequest::FonProfileRequest(long long personId, int lookupKind)
    : mPersonId(personId), mLookupKind(lookupKind) {}

FonProfileRequest::~FonProfileRequest() = default;

std::shared_ptr<Response> FonProfileRequest::createResponse() const {
    return FonProfileResponse::create(shared_from_this());
}

std::shared_ptr<const ServerRequest> FonProfileRequest::getServerRequest(const std::string& /*serverType*/) const {
    auto body = std::make_shared<ByteBuffer>(32);
    // The kind comes first and says how the number is to be read: 12345 with LOOKUP_BY_UUID
    // becomes "3|12345".
    body->put(mLookupKind).put('|').put(mPersonId);
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), APP_ID, body);
}
