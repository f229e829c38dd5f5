/*
 * Ties a transaction callback to the manager that runs its transactions, so that one cancel call
 * withdraws both the waiting work and the block that would receive its result.
 */
#include "src/news/Model/Requester/F2NewsTransactionManagerRequest.h"

#include "src/transport/appframe/CocoaTransactionBlockCallback.h"
#include "src/transport/appframe/TransactionManager.h"

std::shared_ptr<F2NewsTransactionManagerRequest> F2NewsTransactionManagerRequest::requestWithTransactionCallback(
    std::shared_ptr<CocoaTransactionBlockCallback> callback, TransactionManager* transactionManager) {
    return std::make_shared<F2NewsTransactionManagerRequest>(std::move(callback), transactionManager);
}

F2NewsTransactionManagerRequest::F2NewsTransactionManagerRequest(std::shared_ptr<CocoaTransactionBlockCallback> callback,
                                                                 TransactionManager* transactionManager)
    : transactionCallback_(std::move(callback)), transactionManager_(transactionManager) {}

void F2NewsTransactionManagerRequest::cancel() {
    if (!transactionCallback_) return;
    // Without a manager there is nothing to withdraw, but the block is still detached below.
    // Neither member is reset, so a second cancel repeats the same calls.
    if (transactionManager_) transactionManager_->cancelTransactions(transactionCallback_);
    transactionCallback_->deRegisterTarget();
}
