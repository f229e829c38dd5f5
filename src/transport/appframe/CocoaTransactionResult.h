#pragma once

#include <memory>

#include "platform/foundation/Object.h"

class TransactionResult;

// A transaction result as an object handed to screen-side targets and blocks.
class CocoaTransactionResult : public platform::Object {
public:
    // initWithTransactionResult
    static std::shared_ptr<CocoaTransactionResult> create(std::shared_ptr<TransactionResult> transactionResult);

    std::shared_ptr<TransactionResult> getTransactionResult() const { return transactionResult_; }

    struct Passkey;
    CocoaTransactionResult(const Passkey&, std::shared_ptr<TransactionResult> transactionResult);
    ~CocoaTransactionResult() override;

private:
    const std::shared_ptr<TransactionResult> transactionResult_;
};
