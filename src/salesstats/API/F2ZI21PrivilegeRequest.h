#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/dataservices/Request/F2TransactionRequest.h"

class F2TransactionResponse;

// Told whether the service grants the sales statistics, always on the main thread.
class F2ZI21PrivilegeRequestDelegate {
public:
    virtual ~F2ZI21PrivilegeRequestDelegate() = default;
    virtual void success() = 0;
    virtual void connectionError() = 0;
    virtual void error(std::int32_t code, const std::string& message) = 0;
};

// Function 6 of application 111 ("6|", never cached): "RESULT" "TRUE" grants the function, any
// other "RESULT" refuses it, and anything else (a failure, no pairs, another first key) counts as
// not answered.
class F2ZI21PrivilegeRequest : public F2TransactionRequest {
public:
    static constexpr std::int32_t kApplicationId = 111;
    static constexpr std::int32_t kFunctionId = 6;
    using Delegate = std::weak_ptr<F2ZI21PrivilegeRequestDelegate>;

    static std::shared_ptr<F2ZI21PrivilegeRequest> getPrivilegeStatus(Delegate delegate);

    enum class Answer { Granted, Refused, NotAnswered };
    static Answer answerOf(const F2TransactionResponse& response);

    static void dispatchSuccess(Delegate delegate);
    static void dispatchConnectionError(Delegate delegate);
    static void dispatchError(Delegate delegate, std::int32_t code);
};
