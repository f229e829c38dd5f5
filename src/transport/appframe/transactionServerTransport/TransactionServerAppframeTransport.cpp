/*
 * Turns an application request into a gateway frame and its outcome into a reply or a failure
 * result. A send locks the gateway transport, obtains the server request, copies its body and
 * enqueues it with two callbacks, which go back through the static methods of TransportInterface.
 * The server request and the identity text are remembered in the request object per server type,
 * so sending, identity and key work from the same built body. Persistent requests take another
 * path: body and describing text are stored separately, and the second getServerRequest overload
 * joins them again.
 */
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "platform/foundation/Value.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/transport/TarvoTransport/TarvoTransaction.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportCallbacks.h"
#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/Response.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace {

constexpr const char* kGatewayTransportNonGatewayRequest =
    "TransactionServerAppframeTransport called with non TransactionServerRequest";

// The leading "<code>|" of a gateway's error text, when it has one: an optional minus sign and
// decimal digits that fit an int, then the separator. The code 0 (success) names no failure.
bool gatewayTransportLeadingCode(const std::string& text, int& code, std::size_t& rest) {
    // For "-12|Rejected|" the separator is at 3, digits are checked from index 1, the code is -12
    // and rest is 4, where the message starts.
    const std::size_t bar = text.find('|');
    if (bar == std::string::npos || bar == 0) return false;
    std::size_t first = text[0] == '-' ? 1 : 0;
    // A lone minus sign before the separator has no digits, so it is not a code.
    if (first == bar) return false;
    for (std::size_t i = first; i < bar; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    // strtol sets errno on overflow but never clears it, so an old value would make a good code
    // look out of range.
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Both tests are needed: where long is as narrow as int, an overflow shows only in errno;
    // where it is wider, the comparison catches it. The outputs are written only after this point,
    // so a false return leaves them untouched.
    if (errno != 0 || value < INT_MIN || value > INT_MAX || value == 0) return false;
    code = static_cast<int>(value);
    rest = bar + 1;
    return true;
}

}  // namespace

TransactionServerAppframeTransport::TransactionServerAppframeTransport(std::weak_ptr<TarvoTransport> transport)
    : TransportInterface(TransactionServerRequest::TYPE_NAME), transport_(std::move(transport)) {}

TransactionServerAppframeTransport::~TransactionServerAppframeTransport() = default;

// Starts from code -1 and no connection error, and each branch changes only what differs. The
// result carries no response and is marked complete, so nothing more is expected for the
// transaction.
std::shared_ptr<TransactionResult> TransactionServerAppframeTransport::failureResult(std::shared_ptr<Request> request,
                                                                                     int code,
                                                                                     const std::string& payload) {
    int errorCode = -1;
    std::string message;
    bool connectionError = false;
    if (code == TarvoTransportFailureNotDelivered) {
        message = "Not connected";
        connectionError = true;
    } else if (code == TarvoTransportFailureErrorReply) {
        // The gateway refused the request with an error frame: its own words (and code) are what
        // the user and the feature need; "Timed out" would hide why.
        int gatewayCode = 0;
        std::size_t rest = 0;
        if (gatewayTransportLeadingCode(payload, gatewayCode, rest)) {
            errorCode = gatewayCode;
            // The message ends at the next separator, or at the end of the text when there is
            // none: "201|No permission|" gives code 201 and "No permission", 13 characters from
            // index 4.
            const std::size_t end = payload.find('|', rest);
            message = payload.substr(rest, end == std::string::npos ? std::string::npos : end - rest);
        } else {
            // Text without a leading code is shown whole under code -1, and a fixed message stands
            // in when the gateway sent no text.
            message = payload.empty() ? KXCustomLocalizedStringWithTable("Gateway error reply") : payload;
        }
    } else {
        message = "Timed out";
    }
    return std::make_shared<TransactionResult>(std::move(request), nullptr, false, true, errorCode, message,
                                               connectionError, TransactionServerRequest::TYPE_NAME);
}

void TransactionServerAppframeTransport::send(std::shared_ptr<Request> request) const {
    // The strong reference keeps the gateway transport alive until this call has finished with it.
    const std::shared_ptr<TarvoTransport> transport = transport_.lock();
    if (!transport) {
        // The failure is delivered before send returns, so a caller must be ready for the result
        // while still inside this call.
        processResponseError(failureResult(std::move(request), TarvoTransportFailureNotDelivered, {}));
        return;
    }
    // Raises for a null request or one of another server type before anything is enqueued; the
    // later use of request relies on this check.
    const auto serverRequest = gatewayServerRequest(request);
    const auto body = serverRequest->serialise();
    const std::int32_t flags = serverRequest->flagOnce() ? TarvoTransaction::FlagOnce : 0;
    const std::int32_t localFlags = request->isBackground() ? 0 : TarvoTransaction::LocalFlagForeground;
    // The body buffer is shared with the remembered server request, so the frame gets its own
    // copy, which can then be moved away.
    platform::Data data(body->storedData().begin(), body->storedData().end());

    // The callbacks hold the request and the server type only: this transport may be deleted
    // with its manager before the reply arrives.
    const std::string serverType = getServerType();
    transport->enqueueRequestForAppId(
        serverRequest->getAppId(), flags, localFlags, std::move(data),
        [request, serverType](std::int32_t, const platform::Data&, const platform::Data& response, platform::Date) {
            TransportInterface::processResponse(serverType, request, response.data(), response.size());
        },
        [request, serverType](std::int32_t, const platform::Data& payload, int code) {
            // The payload is read as reply text only for an error frame; for other codes
            // failureResult ignores the text, so an empty one is passed.
            const std::string text = code == TarvoTransportFailureErrorReply
                                         ? std::string(payload.begin(), payload.end())
                                         : std::string();
            TransportInterface::processResponseError(serverType, failureResult(request, code, text));
        });
}

std::shared_ptr<const TransactionServerRequest> TransactionServerAppframeTransport::gatewayServerRequest(
    const std::shared_ptr<const Request>& request) const {
    // Goes through the remembering overload, so repeated calls for one request normally return the
    // same object, typed for the gateway.
    auto serverRequest = std::dynamic_pointer_cast<const TransactionServerRequest>(getServerRequest(request));
    if (!serverRequest) throw KXInvalidArgumentException(kGatewayTransportNonGatewayRequest);
    return serverRequest;
}

std::shared_ptr<const ServerRequest> TransactionServerAppframeTransport::getServerRequest(
    std::shared_ptr<const Request> request) const {
    if (!request) throw KXInvalidArgumentException(kGatewayTransportNonGatewayRequest);
    const std::string& serverType = getServerType();
    if (auto remembered = request->getCachedServerRequest(serverType)) {
        // The remembered object is checked like a new one, so what this method returns can be cast
        // to the gateway type.
        if (!std::dynamic_pointer_cast<const TransactionServerRequest>(remembered))
            throw KXInvalidArgumentException(kGatewayTransportNonGatewayRequest);
        return remembered;
    }
    auto built = request->getServerRequest(serverType);
    if (!std::dynamic_pointer_cast<const TransactionServerRequest>(built))
        throw KXInvalidArgumentException(kGatewayTransportNonGatewayRequest);
    // Remembered only after the type check, so a request that fails it leaves nothing behind and
    // raises again next time.
    request->setCachedServerRequest(built, serverType);
    return built;
}

std::string TransactionServerAppframeTransport::getSerialisedRequest(std::shared_ptr<const Request> request) const {
    if (!request) throw KXInvalidArgumentException(kGatewayTransportNonGatewayRequest);
    const std::string& serverType = getServerType();
    std::string identity = request->getCachedRequestString(serverType);
    // Empty means nothing is remembered, so an empty body is serialised again on each call.
    if (!identity.empty()) return identity;
    identity = gatewayServerRequest(request)->serialise()->toString();
    request->setCachedRequestString(identity, serverType);
    return identity;
}

// The application id goes in front because two services may receive equal bodies: id 34 with
// identity "5|abc|" gives "34|5|abc|", distinct from the same body under id 35.
std::string TransactionServerAppframeTransport::getRequestKey(std::shared_ptr<const Request> request) const {
    const std::string identity = getSerialisedRequest(request);
    auto key = TransactionServerRequest::createByteBuffer(gatewayServerRequest(request)->getAppId());
    key->put(identity);
    return key->toString();
}

std::shared_ptr<const ByteBuffer> TransactionServerAppframeTransport::getSerialisedRequestBlob(
    std::shared_ptr<const Request> request) const {
    if (!request) throw KXInvalidArgumentException(kGatewayTransportNonGatewayRequest);
    // Built anew and not remembered: the stored body is what the request says now.
    auto built = std::dynamic_pointer_cast<const TransactionServerRequest>(request->getServerRequest(getServerType()));
    if (!built) throw KXInvalidArgumentException(kGatewayTransportNonGatewayRequest);
    return built->serialise();
}

void TransactionServerAppframeTransport::initResponseWithPayload(std::shared_ptr<Response> response, const void* data,
                                                                 std::size_t length) const {
    // The server type is added so that the response knows which transport's format it is reading.
    response->initWithPayload(static_cast<const char*>(data), length, getServerType());
}

std::string TransactionServerAppframeTransport::getPersistentServerRequestData(
    std::shared_ptr<const Request> request) const {
    const auto serverRequest = gatewayServerRequest(request);
    std::string data = std::to_string(serverRequest->getAppId());
    // The flag is written only when set, so a plain request for id 34 stores "34" and a once
    // request "34|ONCE|YES"; the rebuilding overload treats a missing pair as not once.
    if (serverRequest->flagOnce()) data += "|ONCE|YES";
    return data;
}

std::shared_ptr<const ServerRequest> TransactionServerAppframeTransport::getServerRequest(
    std::shared_ptr<const Request> request, std::shared_ptr<const ByteBuffer> body,
    const std::string& persistentData) const {
    ByteArrayTokenizer reader(persistentData.data(), static_cast<int>(persistentData.size()));
    int appId = 0;
    bool once = false;
    if (reader.hasMoreTokens()) appId = reader.nextInt();
    while (reader.hasMoreTokens()) {
        const auto key = reader.nextString();
        // A key without a value ends the loop with what was read so far: "34|ONCE" gives id 34 and
        // no once flag.
        if (!reader.hasMoreTokens()) break;
        const auto value = reader.nextString();
        // Unknown keys are passed over together with their values, which keeps the reader aligned
        // on pairs.
        if (*key == "ONCE") once = *value == "YES";
    }
    if (once) return TransactionServerRequest::createOnceTransactionServerRequest(std::move(request), appId, std::move(body));
    return TransactionServerRequest::createTransactionServerRequest(std::move(request), appId, std::move(body));
}
