#pragma once

#include <memory>

#include "src/transport/appframe/TransactionCallback.h"

// The callback for requests whose result nobody needs.
class EmptyTransactionCallback : public TransactionCallback {
public:
    static std::shared_ptr<EmptyTransactionCallback> create();

    void processResponseImp(std::shared_ptr<TransactionResult> result) const override;
};
