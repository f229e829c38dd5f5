#pragma once

#include <memory>
#include <string>

class ACRequest;
class ACResponse;

// Starts alert requests as transactions and hands their outcome to a requester, held weakly: a
// requester destroyed meanwhile is never called. The outcome arrives on the transaction layer's
// reply thread; a requester must not let a failure escape.
class ACTransactionManager {
public:
    class IRequester {
    public:
        virtual void onTransactionSuccess(std::shared_ptr<ACResponse> response) = 0;
        virtual void onTransactionError(std::shared_ptr<ACRequest> request, const std::string& message) = 0;
        virtual ~IRequester() = default;
    };

    // False when the transaction could not be started (the requester is then never called).
    static bool submitRequest(std::shared_ptr<ACRequest> request, std::shared_ptr<IRequester> requester);
};
