#pragma once

#include <memory>

class F2NewsInternalPrivilegeRequestDelegate;
class F2TransactionRequest;

extern const char* const kF2RifPrivilegeRequestDomain;  // "kF2RifPrivilegeRequestDomain"

// Asks application 328 whether the user is a valid user of the RIF function
// ("RifrIsValidUserRequest"); see F2NewsInternalPrivilegeRequest.
class F2RifPrivilegeRequest {
public:
    static constexpr const char* kRequestName = "RifrIsValidUserRequest";
    static std::shared_ptr<F2TransactionRequest> rifPrivilegeRequestWithDelegate(
        std::weak_ptr<F2NewsInternalPrivilegeRequestDelegate> delegate);
};
