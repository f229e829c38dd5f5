/*
 * Sends speed-dial create and delete requests and reports each outcome to a delegate. The public
 * builders get uncached arguments from makeF2TransactionJSONArgs, add their parameters and pass
 * them to despatch, which attaches the reply parser and starts the transaction. The parser reduces
 * the reply to an optional error text and delivers the result on the main thread. The delegate is
 * held weakly throughout, so a pending request does not keep it alive.
 */
#include "src/mail/Message/API/F2SPDLModifyRequest.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "src/dataservices/Request/F2TransactionJSONArgs.h"
#include "src/dataservices/Request/F2TransactionRequest.h"
#include "src/dataservices/Request/F2TransactionResponse.h"

const char* const kF2SPDLModifyRequestDomain = "kF2SPDLModifyRequestDomain";

namespace {

std::shared_ptr<F2TransactionRequest> despatch(const std::shared_ptr<F2TransactionJSONArgs>& args,
                                               F2SPDLModifyRequest::Delegate delegate) {
    // The completion block is set before the transaction starts, so that a quick reply already
    // finds its parser.
    args->setComplete(F2SPDLModifyRequest::makeResponseParser(std::move(delegate)));
    return F2TransactionRequest::despatchWithTransaction(args);
}

}  // namespace

std::shared_ptr<F2TransactionJSONArgs> F2SPDLModifyRequest::makeF2TransactionJSONArgs(const std::string& requestName) {
    auto args = F2TransactionJSONArgs::argsWithAppId(kApplicationId, requestName);
    // These requests change data on the server, so an edit answered from a cache would never take
    // effect there.
    args->setIsCachable(false);
    args->setAllowCachedResponse(false);
    return args;
}

std::shared_ptr<F2TransactionRequest> F2SPDLModifyRequest::spdlCreateRequestWithDelegate(Delegate delegate,
                                                                                        std::int32_t owner,
                                                                                        const std::string& alias,
                                                                                        std::int64_t uuid) {
    auto args = makeF2TransactionJSONArgs("create");
    args->addJsonObjectParameter(platform::Value(owner), "owner");
    args->addJsonObjectParameter(platform::Value(alias), "alias");
    // The contact is nested one level down: uuid 42 is sent as "personage":{"uuid":42}. The
    // overload below puts an e-mail address in the same place.
    args->addJsonObjectParameter(platform::Value::dictionary({{"uuid", uuid}}), "personage");
    return despatch(args, std::move(delegate));
}

std::shared_ptr<F2TransactionRequest> F2SPDLModifyRequest::spdlCreateRequestWithDelegate(
    Delegate delegate, std::int32_t owner, const std::string& alias, const std::string& email,
    const std::optional<std::string>& firstName, const std::optional<std::string>& lastName) {
    auto args = makeF2TransactionJSONArgs("create");
    args->addJsonObjectParameter(platform::Value(owner), "owner");
    args->addJsonObjectParameter(platform::Value(alias), "alias");
    // Only an absent name is left out; one that is present but empty is still sent as "".
    if (firstName) args->addJsonObjectParameter(platform::Value(*firstName), "firstName");
    if (lastName) args->addJsonObjectParameter(platform::Value(*lastName), "lastName");
    args->addJsonObjectParameter(platform::Value::dictionary({{"email", email}}), "personage");
    return despatch(args, std::move(delegate));
}

std::shared_ptr<F2TransactionRequest> F2SPDLModifyRequest::spdlDeleteRequestWithDelegate(Delegate delegate,
                                                                                        std::int32_t owner,
                                                                                        const std::string& contactId) {
    auto args = makeF2TransactionJSONArgs("delete");
    args->addJsonObjectParameter(platform::Value(owner), "owner");
    args->addJsonObjectParameter(platform::Value(contactId), "contactId");
    return despatch(args, std::move(delegate));
}

platform::Error F2SPDLModifyRequest::makeError(const std::string& text) {
    return platform::Error(kF2SPDLModifyRequestDomain, 0,
                           platform::Value::dictionary({{kF2SPDLModifyRequestDomain, text}}));
}

F2TransactionArgs::CompleteBlock F2SPDLModifyRequest::makeResponseParser(Delegate delegate) {
    return [delegate](std::shared_ptr<F2TransactionResponse> response) {
        // With no response there is no request to report, and neither delegate method is called.
        if (!response) return;
        // Serves as both flag and text: unset means success. An "error" member holding "" still
        // sets it, so that reply is reported as a failure with an empty text.
        std::optional<std::string> error;
        const auto& reply = response->jsonResponse();
        // All the conditions must hold. Only the presence of "empty" counts, not its value, and a
        // good reply that has both "empty" and "error" is a success.
        const bool succeeded = response->isGood() && reply && reply->isDictionary() && reply->contains("empty");
        if (!succeeded) {
            // The reply's own text is tried first even when the response is not good. A good reply
            // of {} with no transaction message ends at the fixed text.
            if (reply && reply->isDictionary() && (*reply)["error"].isString())
                error = (*reply)["error"].stringValue();
            else if (!response->errorMessage().empty())
                error = response->errorMessage();
            else
                error = "Bad response from server";
        }
        const auto request = response->request();
        // Captures copies, because the block may run after this function has returned; the shared
        // pointer keeps the request alive until then.
        const auto deliver = [delegate, request, error] {
            // Locked at delivery, not when the reply arrives, so a delegate released while the
            // block was queued is skipped. The lock also keeps it alive during the call.
            const auto target = delegate.lock();
            if (!target) return;
            if (error)
                target->spdlErrorWithRequest(request, makeError(*error));
            else
                target->spdlSuccessWithRequest(request);
        };
        // On the main thread the delegate is called before the parser returns; from other threads
        // the call is queued.
        if (platform::isMainThread())
            deliver();
        else
            platform::dispatch::Queue::main()->async(deliver);
    };
}
