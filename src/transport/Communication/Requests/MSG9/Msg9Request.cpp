#include "src/transport/Communication/Requests/MSG9/Msg9Request.h"

#include <mutex>
#include <utility>

#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/transport/Communication/Responses/MSG9/Msg9Response.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace {

constexpr int kMsg9FunctionCode = 11;
// A name travels behind a 16-bit length; a longer one could not be framed.
constexpr std::size_t kMsg9LongestName = 0x7FFF;

std::mutex& msg9DomainMutex() {
    static std::mutex mutex;  // guards msg9DomainValue()
    return mutex;
}

std::string& msg9DomainValue() {
    static std::string domain = "kestrolan.net";
    return domain;
}

}  // namespace

std::shared_ptr<Msg9Request> Msg9Request::create(long uuid) {
    return create(std::make_shared<std::vector<long>>(1, uuid), nullptr);
}

std::shared_ptr<Msg9Request> Msg9Request::create(std::shared_ptr<std::vector<long>> uuids,
                                                 std::shared_ptr<std::vector<std::string>> addresses) {
    return std::make_shared<Msg9Request>(std::move(uuids), std::move(addresses));
}

Msg9Request::Msg9Request(std::shared_ptr<std::vector<long>> uuids, std::shared_ptr<std::vector<std::string>> addresses)
    : uuids_(std::move(uuids)), names_(std::make_shared<std::vector<std::string>>()) {
    if (!addresses) return;
    const std::string marker = "@" + internalEmailDomain();
    for (const auto& address : *addresses) {
        const auto at = address.rfind(marker);
        if (at == std::string::npos || at > kMsg9LongestName) continue;
        names_->push_back(address.substr(0, at));
    }
}

Msg9Request::~Msg9Request() = default;

void Msg9Request::setInternalEmailDomain(const std::string& domain) {
    std::lock_guard lock(msg9DomainMutex());
    msg9DomainValue() = domain;
}

std::string Msg9Request::internalEmailDomain() {
    std::lock_guard lock(msg9DomainMutex());
    return msg9DomainValue();
}

std::shared_ptr<Response> Msg9Request::createResponse() const {
    return Msg9Response::create(shared_from_this());
}

std::shared_ptr<const ServerRequest> Msg9Request::getServerRequest(const std::string& /*serverType*/) const {
    auto body = std::make_shared<ByteBuffer>(0);
    body->putBin(kMsg9FunctionCode);
    if (uuids_) {
        body->putBin(static_cast<int>(uuids_->size()));
        for (const long uuid : *uuids_) body->putBin(static_cast<int>(uuid));
    } else {
        body->putBin(0);
    }
    body->putBin(static_cast<int>(names_->size()));
    for (const auto& name : *names_) {
        body->putBin(static_cast<short>(name.size()));
        body->putBytes(name.data(), name.size());
    }
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), APP_ID, std::move(body));
}

std::string Msg9Request::getCachedRequestString(const std::string& serverType) const {
    std::string remembered = Request::getCachedRequestString(serverType);
    if (!remembered.empty()) return remembered;
    auto identity = TransactionServerRequest::createByteBuffer(kMsg9FunctionCode);
    if (uuids_) {
        identity->put('|').put(static_cast<int>(uuids_->size()));
        for (const long uuid : *uuids_) identity->put('|').put(uuid);
    }
    if (names_) {
        identity->put('|').put(static_cast<int>(names_->size()));
        for (const auto& name : *names_) identity->put('|').putLengthPrepended(name, "|");
    }
    std::string text = identity->toString();
    setCachedRequestString(text, serverType);
    return text;
}
