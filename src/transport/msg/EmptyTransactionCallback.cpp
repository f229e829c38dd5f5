/*
 * Drops every transaction result: the callback has an empty body and keeps no state.
 */
#include "src/transport/msg/EmptyTransactionCallback.h"

std::shared_ptr<EmptyTransactionCallback> EmptyTransactionCallback::create() {
    return std::make_shared<EmptyTransactionCallback>();
}

void EmptyTransactionCallback::processResponseImp(std::shared_ptr<TransactionResult> /*result*/) const {}
