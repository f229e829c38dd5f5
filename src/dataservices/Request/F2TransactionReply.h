#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "src/dataservices/Request/F2Pair.h"
#include "src/transport/appframe/Response.h"

// The parsed payload of a feature's transaction, as the transaction layer caches and delivers
// it. A payload is either
//   - a JSON document: its value (a dictionary for the JSON transactions), and no pairs; or
//   - '|'-delimited fields: a decimal error code, then for code 0 the pairs, each a key field and
//     a counted value ("<key>|<length>|<bytes>"), all separated by "|".
// Failures are BackendErrorException: -1 "No response from server" for an empty payload; the
// server's own code and the next field as its text for a non-zero code; -1 "Failed parsing
// response" for fields that do not read (a length that is not a decimal count, is negative,
// reaches past the payload, or a value not followed by "|" or the end).
class F2TransactionReply : public Response {
public:
    explicit F2TransactionReply(std::shared_ptr<const Request> request);

    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;

    // Set once initWithPayload has succeeded; read-only afterwards.
    const std::optional<platform::Value>& json() const { return json_; }
    const std::optional<F2Pair::Array>& pairs() const { return pairs_; }

private:
    std::optional<platform::Value> json_;
    std::optional<F2Pair::Array> pairs_;
};
