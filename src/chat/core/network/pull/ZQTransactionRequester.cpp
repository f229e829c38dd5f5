#include "src/chat/core/network/pull/ZQTransactionRequester.h"

#include "src/chat/core/network/pull/ZQRequest.h"
#include "src/chat/core/network/pull/ZQRequestCallback.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/profile/BoundTransactionCallback.h"

ZQTransactionRequester::ZQTransactionRequester(TransactionManager* transactionManager,
                                               std::shared_ptr<ICommandQueuer> commandQueue)
    : transactionManager_(transactionManager), commandQueue_(std::move(commandQueue)) {}

void ZQTransactionRequester::sendRequest(std::shared_ptr<IZQRequestBuilder> builder,
                                         std::shared_ptr<IZQResponseParser> parser, bool cachable, bool background,
                                         bool once) {
    auto request = ZQRequest::create(std::move(builder), parser, cachable, background, once);
    ZQRequestCallback callback(std::move(parser), commandQueue_);
    auto bound = std::make_shared<BoundTransactionCallback>(
        [callback](std::shared_ptr<TransactionResult> result) { callback(result); }, true);
    // Cached replies allowed and looked up late (no effect: a chat request is never cachable), no
    // replacing of similar requests, to the front of the waiting list, held back while ten are in flight.
    transactionManager_->startTransaction(request, bound, true, true, false, true, 3000);
}
