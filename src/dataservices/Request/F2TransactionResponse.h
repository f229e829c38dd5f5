#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "src/dataservices/Request/F2Pair.h"

class F2TransactionRequest;

// One result of a feature's transaction, as its completion block receives it. Immutable.
class F2TransactionResponse {
public:
    struct Fields {
        std::shared_ptr<F2TransactionRequest> request;
        int errorCode = 0;
        std::string errorMessage;
        bool connectionError = false;
        bool fromCache = false;
        bool finished = true;
        std::optional<platform::Value> jsonResponse;
        std::optional<F2Pair::Array> pairs;
    };

    static std::shared_ptr<F2TransactionResponse> create(Fields fields);
    explicit F2TransactionResponse(Fields fields);

    // The despatched request this result belongs to.
    const std::shared_ptr<F2TransactionRequest>& request() const { return fields_.request; }
    bool isGood() const { return fields_.errorCode == 0; }
    int errorCode() const { return fields_.errorCode; }
    // The transaction's error text: empty for a good result, never absent.
    const std::string& errorMessage() const { return fields_.errorMessage; }
    bool isConnectionError() const { return fields_.connectionError; }
    bool isFromCache() const { return fields_.fromCache; }
    // The last result of the transaction. A stale cached result comes first with false.
    bool isFinished() const { return fields_.finished; }
    // The reply's top-level JSON object; absent when the reply was no JSON object, or failed.
    const std::optional<platform::Value>& jsonResponse() const { return fields_.jsonResponse; }
    // The reply's pairs in order; absent without a reply, for a failure and for a JSON reply.
    const std::optional<F2Pair::Array>& pairs() const { return fields_.pairs; }

private:
    const Fields fields_;
};
