/*
 * Wraps a transaction result in a shared object whose pointer to it is fixed at construction.
 */
#include "src/transport/appframe/CocoaTransactionResult.h"

#include <utility>

#include "src/transport/appframe/TransactionResult.h"

// Complete only in this file, so code elsewhere cannot make one and has to go through create.
struct CocoaTransactionResult::Passkey {};

CocoaTransactionResult::CocoaTransactionResult(const Passkey&, std::shared_ptr<TransactionResult> transactionResult)
    : transactionResult_(std::move(transactionResult)) {}

CocoaTransactionResult::~CocoaTransactionResult() = default;

std::shared_ptr<CocoaTransactionResult> CocoaTransactionResult::create(
    std::shared_ptr<TransactionResult> transactionResult) {
    return std::make_shared<CocoaTransactionResult>(Passkey{}, std::move(transactionResult));
}
