/*
 * Builds a response by moving the given fields into it, after which they cannot change.
 */
#include "src/dataservices/Request/F2TransactionResponse.h"

#include <utility>

std::shared_ptr<F2TransactionResponse> F2TransactionResponse::create(Fields fields) {
    return std::make_shared<F2TransactionResponse>(std::move(fields));
}

F2TransactionResponse::F2TransactionResponse(Fields fields) : fields_(std::move(fields)) {}
