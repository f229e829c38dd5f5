#include "src/transport/Communication/Requests/PEOPLE/PeoplePhotoRequest.h"

#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/transport/Communication/Responses/PEOPLE/PeoplePhotoResponse.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace {

// The photo service's request kind and the photo size asked for.
constexpr int kPeoplePhotoRequestKind = 3;
constexpr int kPeoplePhotoSide = 100;

}  // namespace

std::shared_ptr<PeoplePhotoRequest> PeoplePhotoRequest::create(long long photoId, int uuid) {
    return std::shared_ptr<PeoplePhotoRequest>(new PeoplePhotoRequest(photoId, uuid));
}

PeoplePhotoRequest::PeoplePhotoRequest(long long photoId, int uuid) : mPhotoId(photoId), mUuid(uuid) {}

PeoplePhotoRequest::~PeoplePhotoRequest() = default;

std::shared_ptr<Response> PeoplePhotoRequest::createResponse() const {
    return PeoplePhotoResponse::create(shared_from_this());
}

std::shared_ptr<const ServerRequest> PeoplePhotoRequest::getServerRequest(const std::string& /*serverType*/) const {
    // 21 bytes, every number most significant byte first: kind, photo id, width, height, and a
    // flag byte that is always 0.
    auto body = std::make_shared<ByteBuffer>(21);
    body->putBin(kPeoplePhotoRequestKind)
        .putBin(mPhotoId)
        .putBin(kPeoplePhotoSide)
        .putBin(kPeoplePhotoSide)
        .putBinBool(false);
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), APP_ID, body);
}

std::string PeoplePhotoRequest::getCachedRequestString(const std::string& serverType) const {
    std::string identity = Request::getCachedRequestString(serverType);
    if (!identity.empty()) return identity;
    ByteBuffer text(32);
    text.put(kPeoplePhotoRequestKind)
        .put('|')
        .put(mPhotoId)
        .put('|')
        .put(kPeoplePhotoSide)
        .put('|')
        .put(kPeoplePhotoSide)
        .put("|false");
    identity = text.toString();
    setCachedRequestString(identity, serverType);
    return identity;
}
