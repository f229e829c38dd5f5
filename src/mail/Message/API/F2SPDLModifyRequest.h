#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "src/dataservices/Request/F2TransactionArgs.h"

class F2TransactionJSONArgs;
class F2TransactionRequest;

extern const char* const kF2SPDLModifyRequestDomain;  // "kF2SPDLModifyRequestDomain"

// Hears how a speed-dial edit ended, on the main thread.
class F2SPDLModifyRequestDelegate {
public:
    virtual ~F2SPDLModifyRequestDelegate() = default;
    virtual void spdlSuccessWithRequest(const std::shared_ptr<F2TransactionRequest>& request) = 0;
    virtual void spdlErrorWithRequest(const std::shared_ptr<F2TransactionRequest>& request, const platform::Error& error) = 0;
};

// The address book's speed-dial edits on application 203: "create" (a user, or an e-mail address
// with the names known) and "delete". Neither is cached. A reply with "empty" is success;
// otherwise the error text is the reply's "error" text, else the transaction's error message,
// else "Bad response from server".
class F2SPDLModifyRequest {
public:
    static constexpr std::int32_t kApplicationId = 203;
    using Delegate = std::weak_ptr<F2SPDLModifyRequestDelegate>;

    static std::shared_ptr<F2TransactionRequest> spdlCreateRequestWithDelegate(Delegate delegate, std::int32_t owner,
                                                                               const std::string& alias, std::int64_t uuid);
    static std::shared_ptr<F2TransactionRequest> spdlCreateRequestWithDelegate(
        Delegate delegate, std::int32_t owner, const std::string& alias, const std::string& email,
        const std::optional<std::string>& firstName, const std::optional<std::string>& lastName);
    static std::shared_ptr<F2TransactionRequest> spdlDeleteRequestWithDelegate(Delegate delegate, std::int32_t owner,
                                                                               const std::string& contactId);

    static std::shared_ptr<F2TransactionJSONArgs> makeF2TransactionJSONArgs(const std::string& requestName);
    static F2TransactionArgs::CompleteBlock makeResponseParser(Delegate delegate);
    // Domain kF2SPDLModifyRequestDomain, code 0, the text under that same key.
    static platform::Error makeError(const std::string& text);
};
