#pragma once

#include <memory>

#include "src/news/Model/Requester/F2NewsRequestProtocol.h"

class CocoaTransactionBlockCallback;
class TransactionManager;

// A cancellable handle over one transaction callback: cancelling drops the callback's transactions
// still waiting to be sent and detaches its block, so no later result reaches it.
class F2NewsTransactionManagerRequest : public F2NewsRequestProtocol {
public:
    static std::shared_ptr<F2NewsTransactionManagerRequest> requestWithTransactionCallback(
        std::shared_ptr<CocoaTransactionBlockCallback> callback, TransactionManager* transactionManager);
    F2NewsTransactionManagerRequest(std::shared_ptr<CocoaTransactionBlockCallback> callback,
                                    TransactionManager* transactionManager);

    void cancel() override;

private:
    const std::shared_ptr<CocoaTransactionBlockCallback> transactionCallback_;
    TransactionManager* const transactionManager_;  // not owned; outlives the handle
};
