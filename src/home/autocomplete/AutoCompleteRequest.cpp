#include "src/home/autocomplete/AutoCompleteRequest.h"

#include <utility>

#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/home/autocomplete/AutoCompleteResponse.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

std::shared_ptr<AutoCompleteRequest> AutoCompleteRequest::createAutoCompleteRequest(
    std::string entry, std::shared_ptr<const std::string> yk, std::shared_ptr<const std::string> fn) {
    return std::make_shared<AutoCompleteRequest>(Passkey(), std::move(entry), std::move(yk), std::move(fn));
}

AutoCompleteRequest::AutoCompleteRequest(const Passkey&, std::string entry, std::shared_ptr<const std::string> yk,
                                         std::shared_ptr<const std::string> fn)
    : entry_(std::move(entry)), yk_(std::move(yk)), fn_(std::move(fn)) {}

AutoCompleteRequest::~AutoCompleteRequest() = default;

namespace {

std::shared_ptr<ByteBuffer> bodyBuffer(const std::shared_ptr<const std::string>& yk,
                                       const std::shared_ptr<const std::string>& fn, const std::string& entry) {
    auto buffer = TransactionServerRequest::createByteBuffer(AutoCompleteRequest::kFunctionId);
    if (yk) buffer->put("YK|").putLengthPrepended(*yk, "|").put('|');
    if (fn) buffer->put("FN|").putLengthPrepended(*fn, "|").put('|');
    buffer->put("EN|").putLengthPrepended(entry, "|").put('|');
    return buffer;
}

}  // namespace

std::string AutoCompleteRequest::body() const { return bodyBuffer(yk_, fn_, entry_)->toString(); }

std::shared_ptr<Response> AutoCompleteRequest::createResponse() const {
    return std::make_shared<AutoCompleteResponse>(shared_from_this());
}

std::shared_ptr<const ServerRequest> AutoCompleteRequest::getServerRequest(const std::string&) const {
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), kApplicationId,
                                                                    bodyBuffer(yk_, fn_, entry_));
}

bool AutoCompleteRequest::isSimilarRequest(std::shared_ptr<const Request> other, const TransportInterface&) const {
    return dynamic_cast<const AutoCompleteRequest*>(other.get()) != nullptr;
}
