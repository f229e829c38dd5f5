#pragma once

#include <memory>

class F2NewsInternalPrivilegeRequestDelegate;
class F2TransactionRequest;

extern const char* const kF2StrqPrivilegeRequestDomain;  // "kF2StrqPrivilegeRequestDomain"

// Asks application 328 whether the user is a valid user of the STRQ function
// ("StrqIsValidUserRequest"); see F2NewsInternalPrivilegeRequest.
class F2StrqPrivilegeRequest {
public:
    static constexpr const char* kRequestName = "StrqIsValidUserRequest";
    static std::shared_ptr<F2TransactionRequest> strqPrivilegeRequestWithDelegate(
        std::weak_ptr<F2NewsInternalPrivilegeRequestDelegate> delegate);
};
