/*
 * Sends the STRQ check through the shared privilege request.
 */
#include "src/web/TarvoWeb/F2StrqPrivilegeRequest.h"

#include "src/web/TarvoWeb/F2NewsInternalPrivilegeRequest.h"

// Differs from the RIF domain, so a delegate serving both checks can tell which one failed.
const char* const kF2StrqPrivilegeRequestDomain = "kF2StrqPrivilegeRequestDomain";

std::shared_ptr<F2TransactionRequest> F2StrqPrivilegeRequest::strqPrivilegeRequestWithDelegate(
    std::weak_ptr<F2NewsInternalPrivilegeRequestDelegate> delegate) {
    return F2NewsInternalPrivilegeRequest::despatch(kRequestName, kF2StrqPrivilegeRequestDomain, std::move(delegate));
}
