#include "src/chat/core/network/pull/ZQTransactionRequester.h"

#include "src/chat/core/network/pull/ZQRequest.h"
#include "src/chat/core/network/pull/ZQRequestCallback.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/profile/BoundTransactionCallback.h"

ZQTransactionRequester::ZQTransactionRequester(TransactionManager* transactionManager,
                                               std::shared_ptr<ICommandQueuer> commandQueue)
    : commandQueue_(std::move(commandQueue)) {
    if (transactionManager) transactionManager_ = transactionManager->weak_from_this();
}

void ZQTransactionRequester::sendRequest(std::shared_ptr<IZQRequestBuilder> builder,
                                         std::shared_ptr<IZQResponseParser> parser, bool cachable, bool background,
                                         bool once) {
    const auto manager = transactionManager_.lock();
    if (!manager) {
        // No gateway any more: the request cannot be sent, as with a transport that is not connected.
        ZQRequestCallback(std::move(parser), commandQueue_)(std::make_shared<TransactionResult>(
            nullptr, nullptr, false, true, -1, "Not connected", true, std::string()));
        return;
    }
    auto request = ZQRequest::create(std::move(builder), parser, cachable, background, once);
    ZQRequestCallback callback(std::move(parser), commandQueue_);
    auto bound = std::make_shared<BoundTransactionCallback>(
        [callback](std::shared_ptr<TransactionResult> result) { callback(result); }, true);
    // Cached replies allowed and looked up late (no effect: a chat request is never cachable), no
    // replacing of similar requests, to the front of the waiting list, held back while ten are in flight.
    manager->startTransaction(request, bound, true, true, false, true, 3000);
}
