/*
 * Asks the service whether the user may see the sales statistics and reports one of three outcomes
 * to a delegate. getPrivilegeStatus sends the request, answerOf classifies the reply, and the
 * matching dispatch method carries the result to the main thread.
 */
#include "src/salesstats/API/F2ZI21PrivilegeRequest.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "src/dataservices/Request/F2Pair.h"
#include "src/dataservices/Request/F2TransactionPipeDelimitedArgs.h"
#include "src/dataservices/Request/F2TransactionResponse.h"

namespace {

// On the main thread the call runs at once, before onMain returns; from another thread it is
// queued.
void onMain(std::function<void()> call) {
    if (platform::isMainThread()) call();
    else platform::dispatch::Queue::main()->async(std::move(call));
}

}  // namespace

std::shared_ptr<F2ZI21PrivilegeRequest> F2ZI21PrivilegeRequest::getPrivilegeStatus(Delegate delegate) {
    auto args = F2TransactionPipeDelimitedArgs::argsWithAppId(kApplicationId, kFunctionId);
    // Caching is turned off in both directions, so that an old answer does not stand in for the
    // current privilege.
    args->setIsCachable(false);
    args->setAllowCachedResponse(false);
    args->setComplete([delegate](std::shared_ptr<F2TransactionResponse> response) {
        // A missing response is treated like a lost connection, not as a refusal.
        switch (response ? answerOf(*response) : Answer::NotAnswered) {
            case Answer::Granted: return dispatchSuccess(delegate);
            case Answer::Refused: return dispatchError(delegate, -1);
            case Answer::NotAnswered: return dispatchConnectionError(delegate);
        }
    });
    return despatchWithTransaction<F2ZI21PrivilegeRequest>(std::move(args));
}

// Only the first pair is examined, and the checks before it guard against a missing list, an empty
// one and a null entry.
F2ZI21PrivilegeRequest::Answer F2ZI21PrivilegeRequest::answerOf(const F2TransactionResponse& response) {
    if (!response.isGood() || response.isConnectionError()) return Answer::NotAnswered;
    const auto& pairs = response.pairs();
    if (!pairs || pairs->empty() || !pairs->front()) return Answer::NotAnswered;
    if (pairs->front()->key().stringValue() != "RESULT") return Answer::NotAnswered;
    // The comparison is exact, so "true" in lower case is a refusal.
    return pairs->front()->value().stringValue() == "TRUE" ? Answer::Granted : Answer::Refused;
}

// The weak delegate is locked when the call runs, not when it is queued, so a delegate destroyed
// in between is skipped.
void F2ZI21PrivilegeRequest::dispatchSuccess(Delegate delegate) {
    onMain([delegate] {
        if (auto target = delegate.lock()) target->success();
    });
}

void F2ZI21PrivilegeRequest::dispatchConnectionError(Delegate delegate) {
    onMain([delegate] {
        if (auto target = delegate.lock()) target->connectionError();
    });
}

// The message is always empty; the code alone tells the delegate of a refusal.
void F2ZI21PrivilegeRequest::dispatchError(Delegate delegate, std::int32_t code) {
    onMain([delegate, code] {
        if (auto target = delegate.lock()) target->error(code, "");
    });
}
