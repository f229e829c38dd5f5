/*
 * Sends the RIF check through the shared privilege request.
 */
#include "src/web/TarvoWeb/F2RifPrivilegeRequest.h"

#include "src/web/TarvoWeb/F2NewsInternalPrivilegeRequest.h"

// Also the key in the error's dictionary, which lets a delegate serving both checks tell their
// failures apart.
const char* const kF2RifPrivilegeRequestDomain = "kF2RifPrivilegeRequestDomain";

std::shared_ptr<F2TransactionRequest> F2RifPrivilegeRequest::rifPrivilegeRequestWithDelegate(
    std::weak_ptr<F2NewsInternalPrivilegeRequestDelegate> delegate) {
    return F2NewsInternalPrivilegeRequest::despatch(kRequestName, kF2RifPrivilegeRequestDomain, std::move(delegate));
}
