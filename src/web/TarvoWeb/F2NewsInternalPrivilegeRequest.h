#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/dataservices/Request/F2TransactionArgs.h"

class F2NewsInternalPrivilegeRequestDelegate;
class F2TransactionRequest;

// The JSON transaction both web-package privilege requests share on application 328: the body
// {name: {}}, never cached; a reply {"GeneralResponse": {"code": n}} (n a number or a text
// holding one) answers valid exactly when n is 0, anything else is the error {domain: "Bad
// response"} of the request's domain. The delegate (held weakly) hears it on the main thread.
class F2NewsInternalPrivilegeRequest {
public:
    static constexpr std::int32_t kApplicationId = 328;

    static std::shared_ptr<F2TransactionRequest> despatch(const std::string& requestName, const std::string& domain,
                                                          std::weak_ptr<F2NewsInternalPrivilegeRequestDelegate> delegate);
    static F2TransactionArgs::CompleteBlock makeResponseParser(const std::string& domain,
                                                               std::weak_ptr<F2NewsInternalPrivilegeRequestDelegate> delegate);
};
