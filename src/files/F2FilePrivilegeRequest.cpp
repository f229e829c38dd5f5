/*
 * Asks the service one yes-or-no question and tells the answer to a weakly held delegate on the
 * main thread. The reply is reduced to an optional flag on the thread that completes the
 * transaction; that flag and the weak pointer then travel to the main thread, where one of the
 * delegate's two methods is called.
 */
#include "src/files/F2FilePrivilegeRequest.h"

#include "src/dataservices/Request/F2TransactionJSONArgs.h"
#include "src/dataservices/Request/F2TransactionRequest.h"
#include "src/dataservices/Request/F2TransactionResponse.h"
#include "src/files/F2FileRequestDelegates.h"
#include "src/files/F2FileRequestSupport.h"

const char* const kF2FilePrivilegeRequestDomain = "kF2FilePrivilegeRequestDomain";

std::shared_ptr<F2TransactionRequest> F2FilePrivilegeRequest::filePrivilegeRequestWithDelegate(
    std::weak_ptr<F2FilePrivilegeRequestDelegate> delegate) {
    auto args = F2TransactionJSONArgs::argsWithAppId(kApplicationId, "fileIsEnabled");
    args->setIsCachable(false);
    args->setAllowCachedResponse(false);
    args->setComplete([delegate](std::shared_ptr<F2TransactionResponse> response) {
        // Empty means no usable answer, which is kept apart from a plain false: a null response, a
        // reply without JSON or a result of another type ends in filePrivilegeError.
        std::optional<bool> enabled;
        if (response && response->jsonResponse()) {
            const auto& result = (*response->jsonResponse())["fileIsEnabledResult"];
            if (result.isBool() || result.isNumber()) enabled = result.boolValue();
        }
        files_detail::onMain([delegate, enabled] {
            const auto target = delegate.lock();
            if (!target) return;
            if (enabled)
                target->filePrivilegeResponse(*enabled);
            else
                target->filePrivilegeError(platform::Error(
                    kF2FilePrivilegeRequestDomain, 0,
                    platform::Value::dictionary({{kF2FilePrivilegeRequestDomain, "Bad response"}})));
        });
    });
    return F2TransactionRequest::despatchWithTransaction(args);
}
