/*
 * Starts alert requests on the shared TransactionManager and routes each outcome back to its
 * requester. submitRequest() wraps the requester in a Callback, which later picks the success or
 * error method by the type of the response.
 */
#include "src/alerts/Server/ACTransactionManager.h"

#include <exception>

#include "src/alerts/Core/ACLog.h"
#include "src/alerts/Server/ACRequest.h"
#include "src/alerts/Server/ACResponse.h"
#include "src/transport/appframe/TransactionCallback.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionResult.h"

namespace {

// Delivers a transaction's outcome to the requester, if it still exists.
class Callback : public TransactionCallback {
public:
    explicit Callback(std::weak_ptr<ACTransactionManager::IRequester> requester) : m_requester(std::move(requester)) {}
    void processResponseImp(std::shared_ptr<TransactionResult> result) const override {
        // The locked pointer keeps the requester alive until its method returns, even if its last
        // other owner lets go meanwhile.
        auto requester = m_requester.lock();
        if (!requester || !result) return;
        try {
            // A missing response and one of another type both fail the cast and are reported as
            // errors.
            if (auto response = std::dynamic_pointer_cast<ACResponse>(result->getResponse())) {
                requester->onTransactionSuccess(response);
            } else {
                // The request is null here if the result holds none or one of another type, so a
                // requester must check it before use.
                requester->onTransactionError(std::dynamic_pointer_cast<ACRequest>(result->getRequest()),
                                              result->getErrorMessage());
            }
        } catch (const std::exception& e) {
            AC_LOG_ERROR("Alert requester failed: %s", std::string(e.what()));
        } catch (...) {
            AC_LOG_ERROR("Alert requester failed: <unknown exception>");
        }
    }

private:
    std::weak_ptr<ACTransactionManager::IRequester> m_requester;
};

}  // namespace

bool ACTransactionManager::submitRequest(std::shared_ptr<ACRequest> request, std::shared_ptr<IRequester> requester) {
    if (!request) return false;
    // Only a weak reference is kept, so the caller must hold the requester until the outcome
    // arrives. A null requester is accepted: the transaction runs and its outcome is dropped.
    auto callback = std::make_shared<Callback>(requester);
    try {
        auto* manager = TransactionManager::getInstance();
        return manager && manager->startTransaction(std::move(request), callback, true, true, false, true, 3000);
    } catch (const std::exception& e) {
        AC_LOG_ERROR("startTransaction error %s", std::string(e.what()));
        return false;
    }
}
