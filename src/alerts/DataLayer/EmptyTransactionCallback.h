/*
 * Supplies a do-nothing callback for requests whose answer is not needed, so that a transaction
 * can be started without a handler of its own.
 */
#pragma once

#include <memory>

#include "src/transport/appframe/TransactionCallback.h"

namespace DurirUzidido::DataLayer {

// A callback that ignores the result.
class EmptyTransactionCallback : public TransactionCallback {
public:
    static std::shared_ptr<EmptyTransactionCallback> create() { return std::make_shared<EmptyTransactionCallback>(); }
    void processResponseImp(std::shared_ptr<TransactionResult>) const override {}
};

}  // namespace DurirUzidido::DataLayer
